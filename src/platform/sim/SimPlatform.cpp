// SimPlatform.cpp - one program on the simulated desktop.
#include "platform/sim/SimPlatform.h"

#include <utility>

#include <algorithm>
#include <stdexcept>

namespace kes::sim {

namespace {
template <class T>
void Forget(std::vector<T*>& v, T* item) {
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
}
}  // namespace

SimProcess::SimProcess(SimSystem& sys, std::string exePath, int pid)
    : sys_(sys), exePath_(std::move(exePath)), pid_(pid) {
    sys_.AddProcess(this);
}

SimProcess::~SimProcess() { sys_.RemoveProcess(this); }

void SimProcess::ProcessMessages() {
    if (exited_ || !processMessages_) return;
    try {
        processMessages_();
    } catch (const ProcessExit&) {
        // recorded by ExitProcess
    }
}

void SimProcess::ExitProcess(int code) {
    exited_ = true;
    exitCode_ = code;
    queue_.clear();
    throw ProcessExit{code};
}

void SimProcess::SetPriority(plat::ProcessPriority p, plat::ThreadPriority t) {
    processPriority = p;
    threadPriority = t;
}

// ---- the queue ----

void SimProcess::Enqueue(plat::MessageKind kind, Code code, uint64_t id) {
    plat::Message m;
    m.kind = kind;
    m.native[0] = code;
    m.native[1] = id;
    queue_.push_back(m);
}

bool SimProcess::GetMessage(plat::Message& m) {
    if (queue_.empty() && TakePaint(m)) return true;
    if (queue_.empty())
        throw std::logic_error("simulated GetMessage on an empty queue: drive the program by ProcessMessages");
    m = queue_.front();
    queue_.pop_front();
    return m.kind != plat::MessageKind::Quit;
}

bool SimProcess::PeekMessage(plat::Message& m) {
    if (queue_.empty()) return TakePaint(m);
    m = queue_.front();
    queue_.pop_front();
    return true;
}

void SimProcess::DispatchMessage(const plat::Message& m) {
    const uint64_t id = m.native[1];
    switch (m.native[0]) {
        case kTick:
            if (auto it = timers_.find(id); it != timers_.end()) it->second->Deliver();
            break;
        case kHotKey:
            if (auto it = hotkeys_.find(id); it != hotkeys_.end()) it->second->Deliver();
            break;
        case kAction:
            if (auto it = actions_.find(id); it != actions_.end()) {
                auto action = std::move(it->second);
                actions_.erase(it);
                action();
            }
            break;
        case kPaint: Paint(m); break;
        default:
            break;  // no window of the program handles it
    }
}

void SimProcess::PostQuit(int) { Enqueue(plat::MessageKind::Quit, kQuit); }

void SimProcess::Post(std::function<void()> action) {
    uint64_t id = sys_.NewId();
    actions_[id] = std::move(action);
    Enqueue(plat::MessageKind::Other, kAction, id);
    ProcessMessages();
}

void SimProcess::PostTick(uint64_t timerId) { Enqueue(plat::MessageKind::Other, kTick, timerId); }

void SimProcess::PostHotKey(uint64_t receiverId) { Enqueue(plat::MessageKind::Other, kHotKey, receiverId); }

void SimProcess::PostRequest(plat::Request r) {
    Post([this, r] {
        if (onRequest_) onRequest_(r);
    });
}

void SimProcess::PostPowerBroadcast() {
    Enqueue(plat::MessageKind::PowerChange, kPower);
    ProcessMessages();
}

// ---- registration of the peers ----

void SimProcess::AddTimer(SimTimer* t) { timers_[t->Id()] = t; }
void SimProcess::RemoveTimer(SimTimer* t) { timers_.erase(t->Id()); }

SimTimer* SimProcess::NextDueTimer(int64_t until) const {
    SimTimer* next = nullptr;
    for (const auto& [id, t] : timers_) {  // in id order, so the older timer wins a tie
        if (!t->Running() || t->Due() > until) continue;
        if (!next || t->Due() < next->Due()) next = t;
    }
    return next;
}

void SimProcess::AddHotKey(SimHotKey* h) { hotkeys_[h->Id()] = h; }
void SimProcess::RemoveHotKey(SimHotKey* h) { hotkeys_.erase(h->Id()); }
void SimProcess::AddTray(SimTray* t) { trays_.push_back(t); }
void SimProcess::RemoveTray(SimTray* t) { Forget(trays_, t); }
void SimProcess::AddWindow(SimWindow* w) { windows_.push_back(w); }
void SimProcess::RemoveWindow(SimWindow* w) { Forget(windows_, w); }
void SimProcess::AddEdit(SimEdit* e) { edits_.push_back(e); }
void SimProcess::RemoveEdit(SimEdit* e) { Forget(edits_, e); }
void SimProcess::AddControl(SimControl* c) { controls_.push_back(c); }
void SimProcess::RemoveControl(SimControl* c) { Forget(controls_, c); }

// ---- peers ----

std::unique_ptr<plat::TimerPeer> SimProcess::CreateTimer(std::function<void()> onTick) {
    return std::make_unique<SimTimer>(*this, std::move(onTick));
}

std::unique_ptr<plat::HotKeyPeer> SimProcess::CreateHotKeyReceiver(std::function<void()> onHotKey) {
    return std::make_unique<SimHotKey>(*this, std::move(onHotKey));
}

std::unique_ptr<plat::MutexPeer> SimProcess::CreateMutex(const std::string& name) {
    return std::make_unique<SimMutex>(*this, name, !sys_.failMutexCreation);
}

std::unique_ptr<plat::TrayIconPeer> SimProcess::CreateTrayIcon(const plat::Picture& icon,
                                                                plat::TrayEvents events) {
    return std::make_unique<SimTray>(*this, icon, std::move(events));
}

std::unique_ptr<plat::WindowPeer> SimProcess::CreateWindow(const plat::WindowDesc& desc,
                                                           plat::WindowEvents events) {
    return std::make_unique<SimWindow>(*this, desc, std::move(events));
}

std::unique_ptr<plat::EditPeer> SimProcess::CreateEdit(uint64_t parent, const plat::EditDesc& desc,
                                                       plat::EditEvents events) {
    return std::make_unique<SimEdit>(*this, parent, desc, std::move(events));
}

std::unique_ptr<plat::ControlPeer> SimProcess::CreateControl(uint64_t parent,
                                                             const plat::ControlDesc& desc,
                                                             plat::ControlEvents events) {
    return std::make_unique<SimControl>(*this, parent, desc, std::move(events));
}

std::unique_ptr<plat::ToolTipPeer> SimProcess::CreateToolTip(uint64_t control, const std::string& text) {
    return std::make_unique<SimToolTip>(*this, control, text);
}

const std::string* SimProcess::ToolTipOf(uint64_t control) const {
    auto it = toolTips_.find(control);
    return it == toolTips_.end() ? nullptr : it->second;
}

plat::FrameInsets SimFrame(const plat::WindowFrame& frame, int dpi) {
    auto s = [dpi](int32_t v) { return (v * dpi + 48) / 96; };
    const int32_t border = frame.border == plat::BorderStyle::None ? 0 : s(4);
    const int32_t title = frame.titleBar ? s(19) : 0;
    return {border, border + title, border, border};
}

void SimProcess::Activated(SimWindow* w) { active_ = w; }

void SimProcess::MoveFocus(uint64_t id) {
    uint64_t old = std::exchange(focus_, id);
    if (old == id) return;
    for (SimEdit* e : edits_)
        if (e->Handle() == old) e->LoseFocus();
}

void SimProcess::PressTab(bool backward) {
    Post([this, backward] {
        SimWindow* w = focus_ ? RootWindow(focus_) : active_;
        if (w)
            if (auto e = w->events().onTabKey) e(backward);
    });
}

void SimProcess::PressArrow(uint8_t vk) {
    Post([this, vk] {
        for (SimControl* c : controls_)
            if (c->Handle() == focus_) {
                c->Arrow(vk == plat::key::kRight || vk == plat::key::kDown);
                break;
            }
    });
    Post([this, vk] {
        SimWindow* w = focus_ ? RootWindow(focus_) : active_;
        if (w)
            if (auto e = w->events().onKeyUp) e(vk, focus_ && focus_ != w->Handle());
    });
}

void SimProcess::Deactivated(SimWindow* w) {
    if (active_ == w) active_ = nullptr;
}

// As on a desktop, answering a box gives the front back to the window that had it, which
// learns of it as an activation. A box raised again from there is answered too, a few
// times at most, so a program that keeps raising boxes still ends.
void SimProcess::BoxClosed() {
    SimWindow* w = active_;
    if (!w || boxDepth_ >= 3) return;
    ++boxDepth_;
    try {
        if (auto a = w->events().onActivate) a();
    } catch (...) {
        --boxDepth_;
        throw;
    }
    --boxDepth_;
}

SimWindow* SimProcess::WindowByCaption(const std::string& caption) const {
    for (SimWindow* w : windows_)
        if (w->caption() == caption) return w;
    return nullptr;
}

SimWindow* SimProcess::WindowById(uint64_t id) const {
    for (SimWindow* w : windows_)
        if (w->Handle() == id) return w;
    return nullptr;
}

SimWindow* SimProcess::RootWindow(uint64_t handle) const {
    for (;;) {
        if (SimWindow* w = WindowById(handle)) return w;
        uint64_t parent = 0;
        for (SimControl* c : controls_)
            if (c->Handle() == handle) parent = c->parent();
        for (SimEdit* e : edits_)
            if (e->Handle() == handle) parent = e->parent();
        if (!parent) return nullptr;
        handle = parent;
    }
}

namespace {
// The one opacity function the simulated library has.
constexpr uint64_t kSimOpacityFunction = 0x5E7A;

class SimOpacityLibrary final : public plat::OpacityLibraryPeer {
public:
    explicit SimOpacityLibrary(SimSystem& sys) : sys_(sys) { ++sys_.opacityLibraryHolders; }
    ~SimOpacityLibrary() override { --sys_.opacityLibraryHolders; }
    uint64_t OpacityFunction() override { return sys_.opacityFunctionExported ? kSimOpacityFunction : 0; }

private:
    SimSystem& sys_;
};
}  // namespace

std::unique_ptr<plat::OpacityLibraryPeer> SimProcess::LoadOpacityLibrary() {
    if (!sys_.opacityLibraryLoads) return nullptr;
    return std::make_unique<SimOpacityLibrary>(sys_);
}

void SimProcess::SetLayeredStyle(uint64_t window, bool on) {
    if (SimWindow* w = WindowById(window)) w->SetLayered(on);
}

void SimProcess::SetWindowAlpha(uint64_t function, uint64_t window, uint8_t alpha) {
    if (function != kSimOpacityFunction) return;
    if (sys_.opacityLibraryHolders == 0) ++sys_.opacityCallsUnheld;
    SimWindow* w = WindowById(window);
    if (w && w->layered()) w->SetAlpha(alpha);
}

SimControl* SimProcess::ControlByText(const std::string& text) const {
    for (SimControl* c : controls_)
        if (c->state().text == text) return c;
    return nullptr;
}

// ---- menus ----

int SimProcess::TrackPopupMenu(const std::vector<plat::MenuEntry>& entries, plat::Point) {
    ++menusShown_;
    lastMenu_ = entries;
    lastMenuPictureCopies_.clear();
    lastMenuPictures_.clear();
    lastMenuPictureCopies_.reserve(entries.size());
    for (auto& e : lastMenu_) {
        if (e.picture) {
            lastMenuPictureCopies_.push_back(*e.picture);
            e.picture = &lastMenuPictureCopies_.back();
        }
        lastMenuPictures_.push_back(e.picture);
    }
    std::string choice = std::move(pendingMenuChoice_);
    pendingMenuChoice_.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        if (!choice.empty() && entries[i].caption == choice) return int(i);
    return -1;
}

// ---- input and output ----

void SimProcess::SetCursorPos(plat::Point p) {
    sys_.cursor = p;
    sys_.cursorSets.push_back(p);
}

void SimProcess::InjectKey(uint8_t vk, plat::KeyAction action) {
    sys_.keys.push_back({pid_, vk, action});
    sys_.InjectedKey(vk, action);
}

bool SimProcess::ShellOpen(uint64_t owner, const std::string& verb, const std::string& file) {
    sys_.shellOpens.push_back({pid_, owner, verb, file});
    return sys_.shellResult ? sys_.shellResult(file) : true;
}

void SimProcess::PlaySound(const std::string& name, plat::SoundMode mode) {
    sys_.sounds.push_back({pid_, name, mode});
}

void SimProcess::ShowMessage(const std::string& caption, const std::string& text) {
    sys_.boxes.push_back({pid_, false, caption, text});
    BoxClosed();
}

void SimProcess::ShowErrorBox(const std::string& caption, const std::string& text) {
    sys_.boxes.push_back({pid_, true, caption, text});
    BoxClosed();
}

// ---- the user ----

const plat::Picture& SimProcess::TrayIcon(int index) const { return trays_.at(size_t(index))->Picture(); }

void SimProcess::ClickTray(int index) {
    SimTray* t = trays_.at(size_t(index));
    Post([this, t] {
        if (auto ev = t->Events().onLeftClick) ev(sys_.cursor);
    });
}

void SimProcess::DoubleClickTray(int index) {
    // Press, release, the double-click press, release: the icon reports one click.
    ClickTray(index);
}

void SimProcess::RightClickTray(const std::string& choose, int index) {
    SimTray* t = trays_.at(size_t(index));
    pendingMenuChoice_ = choose;
    Post([this, t] {
        if (auto ev = t->Events().onRightClick) ev(sys_.cursor);
    });
}

const std::vector<plat::MenuEntry>& SimProcess::TrayMenu(int index) const { return trays_.at(size_t(index))->Menu(); }

bool SimProcess::PickTrayMenu(const std::string& caption, int index) {
    SimTray* t = trays_.at(size_t(index));
    const auto& menu = t->Menu();
    auto it = std::find_if(menu.begin(), menu.end(), [&](const plat::MenuEntry& e) { return e.caption == caption; });
    if (it == menu.end()) return false;
    const int picked = int(it - menu.begin());
    Post([t, picked] {
        if (auto ev = t->Events().onMenuPick) ev(picked);
    });
    return true;
}

void SimProcess::EndSession() {
    Post([this] {
        for (SimWindow* w : std::vector<SimWindow*>(windows_)) {
            auto q = w->events().onQueryEndSession;
            if (q && !q()) return;
        }
        for (SimWindow* w : std::vector<SimWindow*>(windows_)) {
            if (auto e = w->events().onEndSession) e(true);
        }
    });
}

}  // namespace kes::sim
