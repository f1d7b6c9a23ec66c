// SimSystem.cpp - the simulated platform.
#include "platform/sim/SimSystem.h"

#include <algorithm>
#include <stdexcept>

namespace kes::sim {

// ---- peers ----

class SimTimer : public plat::TimerPeer {
public:
    SimTimer(SimProcess& p, uint64_t id, std::function<void()> cb)
        : proc(p), id(id), onTick(std::move(cb)) {
        proc.timers_[id] = this;
    }
    ~SimTimer() override { proc.timers_.erase(id); }
    void Start(uint32_t ms) override {
        running = true;
        interval = ms;
        due = proc.sys_.now_ + ms;
    }
    void Stop() override { running = false; }

    SimProcess& proc;
    uint64_t id;
    std::function<void()> onTick;
    bool running = false;
    uint32_t interval = 0;
    int64_t due = 0;
};

class SimHotKey : public plat::HotKeyPeer {
public:
    SimHotKey(SimProcess& p, uint64_t id, std::function<void()> cb)
        : proc(p), id(id), onHotKey(std::move(cb)) {
        proc.hotkeyPeers_[id] = this;
    }
    ~SimHotKey() override {
        Drop();
        proc.hotkeyPeers_.erase(id);
    }
    bool Register(uint32_t modifiers, uint8_t vk) override {
        auto& table = proc.sys_.hotkeys_;
        SimSystem::HotKeyKey key{modifiers, vk};
        bool ok = !table.count(key);
        proc.sys_.hotkeyCalls.push_back({proc.pid_, true, modifiers, vk, ok});
        if (!ok) return false;
        Drop();
        table[key] = this;
        return true;
    }
    void Unregister() override {
        uint32_t mods = 0;
        uint8_t vk = 0;
        for (auto& [k, v] : proc.sys_.hotkeys_)
            if (v == this) mods = k.mods, vk = k.vk;
        proc.sys_.hotkeyCalls.push_back({proc.pid_, false, mods, vk, true});
        Drop();
    }
    void Drop() {
        auto& table = proc.sys_.hotkeys_;
        for (auto it = table.begin(); it != table.end();) {
            if (it->second == this)
                it = table.erase(it);
            else
                ++it;
        }
    }

    SimProcess& proc;
    uint64_t id;
    std::function<void()> onHotKey;
};

class SimMutex : public plat::MutexPeer {
public:
    SimMutex(SimProcess& p, std::string name, bool valid, bool existed)
        : proc(p), name(std::move(name)), valid(valid), existed(existed) {}
    ~SimMutex() override {
        if (!valid) return;
        auto it = proc.sys_.mutexes_.find(name);
        if (it == proc.sys_.mutexes_.end()) return;
        auto& m = it->second;
        if (m.ownerPid == proc.pid_) {
            m.ownerPid = 0;  // abandoned
            m.count = 0;
        }
        if (--m.handles <= 0) proc.sys_.mutexes_.erase(it);
    }
    bool Valid() const override { return valid; }
    bool AlreadyExisted() const override { return existed; }
    plat::WaitResult Wait(uint32_t) override {
        if (!valid) return plat::WaitResult::Failed;
        auto& m = proc.sys_.mutexes_[name];
        if (m.ownerPid == 0 || m.ownerPid == proc.pid_) {
            m.ownerPid = proc.pid_;
            ++m.count;
            return plat::WaitResult::Signaled;
        }
        return plat::WaitResult::Timeout;
    }
    void Release() override {
        if (!valid) return;
        auto& m = proc.sys_.mutexes_[name];
        if (m.ownerPid == proc.pid_ && --m.count <= 0) {
            m.ownerPid = 0;
            m.count = 0;
        }
    }

    SimProcess& proc;
    std::string name;
    bool valid;
    bool existed;
};

class SimTray : public plat::TrayIconPeer {
public:
    SimTray(SimProcess& p, const plat::Picture& icon, plat::TrayEvents ev)
        : proc(p), picture(icon), events(std::move(ev)) {
        proc.trays_.push_back(this);
    }
    ~SimTray() override {
        auto& v = proc.trays_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    void SetIcon(const plat::Picture& icon) override {
        picture = icon;
        ++changes;
    }

    SimProcess& proc;
    plat::Picture picture;
    plat::TrayEvents events;
    int changes = 0;
};

// ---- system ----

SimSystem::SimSystem() = default;
SimSystem::~SimSystem() = default;

std::unique_ptr<SimProcess> SimSystem::NewProcess(const std::string& exePath) {
    auto p = std::make_unique<SimProcess>(*this, exePath, nextPid_++);
    processes_.push_back(p.get());
    return p;
}

void SimSystem::Advance(int64_t ms) {
    const int64_t target = now_ + ms;
    for (;;) {
        SimTimer* next = nullptr;
        for (SimProcess* p : processes_) {
            if (p->exited_) continue;
            for (auto& [id, t] : p->timers_) {
                if (!t->running || t->due > target) continue;
                if (!next || t->due < next->due || (t->due == next->due && t->id < next->id))
                    next = t;
            }
        }
        if (!next) break;
        now_ = next->due;
        next->due += next->interval;
        SimProcess& proc = next->proc;
        proc.PostMessage(plat::msg::kTimer, next->id);
        proc.RunPump();
    }
    now_ = target;
}

bool SimSystem::PressHotKey(uint32_t modifiers, uint8_t vk) {
    auto it = hotkeys_.find({modifiers, vk});
    if (it == hotkeys_.end() || !it->second) return false;
    SimHotKey* hk = it->second;
    hk->proc.PostMessage(plat::msg::kHotKey, hk->id);
    hk->proc.RunPump();
    return true;
}

void SimSystem::ReserveHotKey(uint32_t modifiers, uint8_t vk) { hotkeys_[{modifiers, vk}] = nullptr; }

bool SimSystem::HotKeyRegistered(uint32_t modifiers, uint8_t vk) const {
    auto it = hotkeys_.find({modifiers, vk});
    return it != hotkeys_.end() && it->second;
}

void SimSystem::HoldMutexElsewhere(const std::string& name) {
    auto& m = mutexes_[name];
    ++m.handles;
    m.ownerPid = -1;
    m.count = 1;
}

// ---- process ----

SimProcess::SimProcess(SimSystem& sys, std::string exePath, int pid)
    : sys_(sys), exePath_(std::move(exePath)), pid_(pid) {}

SimProcess::~SimProcess() {
    auto& v = sys_.processes_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void SimProcess::RunPump() {
    if (exited_ || !pump_) return;
    try {
        pump_();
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

bool SimProcess::GetMessage(plat::Message& m) {
    if (queue_.empty() && TakePaint(m)) return true;
    if (queue_.empty())
        throw std::logic_error("simulated GetMessage on an empty queue: drive the program by pumping");
    m = queue_.front();
    queue_.pop_front();
    return m.id != plat::msg::kQuit;
}

bool SimProcess::PeekMessage(plat::Message& m) {
    if (queue_.empty()) return TakePaint(m);
    m = queue_.front();
    queue_.pop_front();
    return true;
}

void SimProcess::DispatchMessage(const plat::Message& m) {
    switch (m.id) {
        case plat::msg::kTimer: {
            auto it = timers_.find(m.target);
            if (it != timers_.end() && it->second->running) {
                auto cb = it->second->onTick;
                cb();
            }
            break;
        }
        case plat::msg::kHotKey: {
            auto it = hotkeyPeers_.find(m.target);
            if (it != hotkeyPeers_.end()) {
                auto cb = it->second->onHotKey;
                cb();
            }
            break;
        }
        case plat::msg::kSimCallback: {
            auto it = actions_.find(m.wparam);
            if (it != actions_.end()) {
                auto action = std::move(it->second);
                actions_.erase(it);
                action();
            }
            break;
        }
        case plat::msg::kPaint: Paint(m.target); break;
        default:
            break;  // no window of the program handles it
    }
}

void SimProcess::PostQuit(int) { PostMessage(plat::msg::kQuit, 0); }

void SimProcess::PostMessage(uint32_t id, uint64_t target, uint64_t wparam, int64_t lparam) {
    plat::Message m;
    m.id = id;
    m.target = target;
    m.wparam = wparam;
    m.lparam = lparam;
    queue_.push_back(m);
}

void SimProcess::Post(std::function<void()> action) {
    uint64_t id = sys_.nextId_++;
    actions_[id] = std::move(action);
    PostMessage(plat::msg::kSimCallback, 0, id);
    RunPump();
}

std::unique_ptr<plat::TimerPeer> SimProcess::CreateTimer(std::function<void()> on_tick) {
    return std::make_unique<SimTimer>(*this, sys_.nextId_++, std::move(on_tick));
}

std::unique_ptr<plat::HotKeyPeer> SimProcess::CreateHotKeyReceiver(std::function<void()> on_hotkey) {
    return std::make_unique<SimHotKey>(*this, sys_.nextId_++, std::move(on_hotkey));
}

std::unique_ptr<plat::MutexPeer> SimProcess::CreateMutex(const std::string& name) {
    if (sys_.failMutexCreation) return std::make_unique<SimMutex>(*this, name, false, false);
    auto& m = sys_.mutexes_[name];
    bool existed = m.handles > 0;
    ++m.handles;
    auto seize = std::find(sys_.seizeOnCreation_.begin(), sys_.seizeOnCreation_.end(), name);
    if (!existed && seize != sys_.seizeOnCreation_.end()) {
        sys_.seizeOnCreation_.erase(seize);
        ++m.handles;  // the other thread's handle
        m.ownerPid = -1;
        m.count = 1;
    }
    return std::make_unique<SimMutex>(*this, name, true, existed);
}

std::unique_ptr<plat::TrayIconPeer> SimProcess::CreateTrayIcon(const plat::Picture& icon,
                                                                plat::TrayEvents events) {
    return std::make_unique<SimTray>(*this, icon, std::move(events));
}

std::unique_ptr<plat::WindowPeer> SimProcess::CreateWindow(const plat::WindowDesc& desc,
                                                           plat::WindowEvents events) {
    return std::make_unique<SimWindow>(*this, desc, std::move(events), sys_.nextId_++);
}

std::unique_ptr<plat::EditPeer> SimProcess::CreateEdit(plat::WindowPeer& parent,
                                                       const plat::Rect& bounds,
                                                       plat::EditEvents events) {
    return std::make_unique<SimEdit>(*this, dynamic_cast<SimWindow*>(&parent), bounds,
                                     std::move(events));
}

std::unique_ptr<plat::ControlPeer> SimProcess::CreateControl(uint64_t parent,
                                                             const plat::ControlDesc& desc,
                                                             plat::ControlEvents events) {
    return std::make_unique<SimControl>(*this, sys_.nextId_++, parent, desc, std::move(events));
}

SimControl* SimProcess::ControlByText(const std::string& text) const {
    for (SimControl* c : controls_)
        if (c->state().text == text) return c;
    return nullptr;
}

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

void SimProcess::SetCursorPos(plat::Point p) {
    sys_.cursor = p;
    sys_.cursorSets.push_back(p);
}

void SimProcess::InjectKey(uint8_t vk, uint32_t flags) { sys_.keys.push_back({pid_, vk, flags}); }

intptr_t SimProcess::ShellOpen(uint64_t owner, const std::string& verb, const std::string& file,
                               int show) {
    sys_.shellOpens.push_back({pid_, owner, verb, file, show});
    return sys_.shellResult ? sys_.shellResult(file) : 42;
}

void SimProcess::PlaySound(const std::string& name, uint32_t flags) {
    sys_.sounds.push_back({pid_, name, flags});
}

void SimProcess::ShowMessage(const std::string& caption, const std::string& text) {
    sys_.boxes.push_back({pid_, false, caption, text});
}

void SimProcess::ShowErrorBox(const std::string& caption, const std::string& text) {
    sys_.boxes.push_back({pid_, true, caption, text});
}

int SimProcess::TrayIconCount() const { return int(trays_.size()); }

const plat::Picture& SimProcess::TrayIcon(int index) const {
    return trays_.at(size_t(index))->picture;
}

void SimProcess::ClickTray(int index) {
    SimTray* t = trays_.at(size_t(index));
    Post([this, t] {
        auto ev = t->events.on_left_click;
        if (ev) ev(sys_.cursor);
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
        auto ev = t->events.on_right_click;
        if (ev) ev(sys_.cursor);
    });
}

void SimProcess::PostPowerBroadcast() {
    PostMessage(plat::msg::kPowerBroadcast, 0, 10 /* power status change */);
    RunPump();
}

void SimProcess::EndSession() {
    Post([this] {
        std::vector<SimWindow*> ws = windows_;
        for (SimWindow* w : ws) {
            auto q = w->events().on_query_end_session;
            if (q && !q()) return;
        }
        for (SimWindow* w : std::vector<SimWindow*>(windows_)) {
            auto e = w->events().on_end_session;
            if (e) e(true);
        }
    });
}

std::vector<SimWindow*> SimProcess::Windows() const { return windows_; }

SimWindow* SimProcess::WindowByCaption(const std::string& caption) const {
    for (SimWindow* w : windows_)
        if (w->caption() == caption) return w;
    return nullptr;
}

std::vector<SimEdit*> SimProcess::Edits() const { return edits_; }

// ---- window ----

SimWindow::SimWindow(SimProcess& proc, const plat::WindowDesc& d, plat::WindowEvents ev, uint64_t id)
    : proc_(proc),
      events_(std::move(ev)),
      id_(id),
      bounds_(d.bounds),
      topmost_(d.stay_on_top),
      caption_(d.caption),
      color_(d.color),
      titleBar_(d.title_bar) {
    proc_.windows_.push_back(this);
}

SimWindow::~SimWindow() {
    auto& v = proc_.windows_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void SimWindow::Show() {
    z_ = ++proc_.nextZ_;
    if (visible_) return;
    visible_ = true;
    dirty_ = true;
    auto a = events_.on_activate;
    if (a) a();
}

void SimWindow::Hide() { visible_ = false; }

plat::Point SimWindow::ClientOrigin() const {
    return titleBar_ ? plat::Point{bounds_.left + 4, bounds_.top + 23}
                     : plat::Point{bounds_.left + 4, bounds_.top + 4};
}

bool SimWindow::SetOpacity(std::optional<uint8_t> alpha) {
    if (!layeredSupported) return false;
    opacity_ = alpha;
    return true;
}

void SimWindow::MouseUp(int button, plat::Point client) {
    proc_.Post([this, button, client] {
        plat::Point o = ClientOrigin();
        proc_.sys_.cursor = {o.x + client.x, o.y + client.y};
        auto e = events_.on_mouse_up;
        if (e) e(button, client);
    });
}

void SimWindow::KeyUp(uint8_t vk) {
    proc_.Post([this, vk] {
        auto e = events_.on_key_up;
        if (e) e(vk);
    });
}

void SimWindow::MoveByUser(const plat::Rect& r) {
    proc_.Post([this, r] {
        bounds_ = r;
        auto e = events_.on_bounds_changed;
        if (e) e(r);
    });
}

// ---- edit ----

SimEdit::SimEdit(SimProcess& proc, SimWindow* parent, const plat::Rect& bounds,
                 plat::EditEvents events)
    : proc_(proc), parent_(parent), bounds_(bounds), events_(std::move(events)) {
    proc_.edits_.push_back(this);
}

SimEdit::~SimEdit() {
    auto& v = proc_.edits_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void SimEdit::SetText(const std::string& text) {
    text_ = text;
    selStart_ = 0;
    selLength_ = 0;
}

void SimEdit::SetSel(int start, int length) {
    int n = int(text_.size());
    start = std::clamp(start, 0, n);
    length = std::clamp(length, 0, n - start);
    selStart_ = start;
    selLength_ = length;
}

void SimEdit::Focus() {
    for (SimEdit* e : proc_.edits_) e->focused_ = false;
    focused_ = true;
}

void SimEdit::ReplaceSelection(const std::string& with) {
    text_.replace(size_t(selStart_), size_t(selLength_), with);
    selStart_ += int(with.size());
    selLength_ = 0;
}

void SimEdit::Type(const std::string& chars) {
    for (char c : chars) {
        proc_.Post([this, c] {
            uint8_t ch = uint8_t(c);
            auto filter = events_.on_char;
            if (filter && !filter(ch)) return;
            std::string before = text_;
            if (ch == 8) {
                if (selLength_ > 0) {
                    ReplaceSelection("");
                } else if (selStart_ > 0) {
                    --selStart_;
                    text_.erase(size_t(selStart_), 1);
                }
            } else if (ch >= 32) {
                ReplaceSelection(std::string(1, char(ch)));
            }
            if (text_ != before) {
                auto change = events_.on_user_change;
                if (change) change(text_);
            }
        });
    }
}

void SimEdit::Paste(const std::string& text) {
    proc_.Post([this, text] {
        std::string before = text_;
        ReplaceSelection(text);
        if (text_ != before) {
            auto change = events_.on_user_change;
            if (change) change(text_);
        }
    });
}

void SimEdit::PlaceCaret(int pos) {
    proc_.Post([this, pos] {
        SetSel(pos, 0);
        if (!focused_) {
            Focus();
            auto enter = events_.on_focus_enter;
            if (enter) enter();
            SetSel(pos, 0);  // the click's caret wins over a select-all on entry
        }
    });
}

void SimEdit::Blur() {
    proc_.Post([this] {
        if (!focused_) return;
        focused_ = false;
        auto exit = events_.on_focus_exit;
        if (exit) exit();
    });
}

// ---- control ----

SimControl::SimControl(SimProcess& proc, uint64_t id, uint64_t parent, const plat::ControlDesc& desc,
                       plat::ControlEvents events)
    : proc_(proc), id_(id), parent_(parent), desc_(desc), events_(std::move(events)) {
    proc_.controls_.push_back(this);
}

SimControl::~SimControl() {
    auto& v = proc_.controls_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void SimControl::SetScroll(int min, int max, int position) {
    desc_.min = min;
    desc_.max = max;
    desc_.position = position;
}

void SimControl::Click() {
    proc_.Post([this] {
        auto e = events_.on_click;
        if (e && desc_.enabled) e();
    });
}

void SimControl::TypeText(const std::string& wholeText) {
    proc_.Post([this, wholeText] {
        desc_.text = wholeText;
        auto e = events_.on_user_text;
        if (e) e(wholeText);
    });
}

void SimControl::Select(int index) {
    proc_.Post([this, index] {
        if (index < 0 || index >= int(desc_.items.size())) return;
        desc_.text = desc_.items[size_t(index)];
        auto e = events_.on_user_select;
        if (e) e(index);
    });
}

void SimControl::Scroll(int position) {
    proc_.Post([this, position] {
        desc_.position = std::clamp(position, desc_.min, desc_.max);
        auto e = events_.on_user_scroll;
        if (e) e(desc_.position);
    });
}

void SimControl::MouseUp(int button, plat::Point client) {
    proc_.Post([this, button, client] {
        auto e = events_.on_mouse_up;
        if (e) e(button, client);
    });
}

}  // namespace kes::sim
