// SimWindow.cpp - top-level windows and the single-line edit of the simulated platform.
#include "platform/sim/SimWindow.h"

#include "platform/utf8.h"

#include <algorithm>

namespace kes::sim {

// ---- window ----

SimWindow::SimWindow(SimProcess& proc, const plat::WindowDesc& d, plat::WindowEvents ev)
    : proc_(proc),
      events_(std::move(ev)),
      id_(proc.System().NewId()),
      bounds_(d.bounds),
      topmost_(d.topmost),
      caption_(d.caption),
      color_(d.color),
      frame_(d.frame),
      maximized_(d.maximized),
      dpi_(proc.System().dpi) {
    if (d.icon) icon_ = *d.icon;
    proc_.AddWindow(this);
}

SimWindow::~SimWindow() {
    proc_.Deactivated(this);
    proc_.RemoveWindow(this);
}

bool SimWindow::active() const { return proc_.ActiveWindow() == this; }

void SimWindow::Damage(const plat::Rect& r) {
    if (!dirty_) {
        dirty_ = r;
        return;
    }
    dirty_ = plat::Rect{std::min(dirty_->left, r.left), std::min(dirty_->top, r.top),
                        std::max(dirty_->right, r.right), std::max(dirty_->bottom, r.bottom)};
}

std::optional<plat::Rect> SimWindow::TakeDirty() {
    if (!dirty_) return std::nullopt;
    plat::Point size = ClientSize();
    plat::Rect r{std::max(dirty_->left, 0), std::max(dirty_->top, 0), std::min(dirty_->right, size.x),
                 std::min(dirty_->bottom, size.y)};
    dirty_.reset();
    return r;
}

void SimWindow::Expose(const plat::Rect& client) {
    plat::Picture& p = proc_.Surface(id_).picture;
    for (int y = std::max(client.top, 0); y < std::min(client.bottom, p.height); ++y)
        for (int x = std::max(client.left, 0); x < std::min(client.right, p.width); ++x)
            p.pixels[size_t(y) * p.width + x] = plat::kClear;
    Damage(client);
}

// Showing brings it to the front; it reports an activation unless it was active already.
void SimWindow::Show() {
    z_ = proc_.NextZ();
    ++shows_;
    if (!visible_) Damage(kWholeClient);
    visible_ = true;
    if (maximized_) Cover();
    if (active()) return;
    proc_.Activated(this);
    if (auto a = events_.onActivate) a();
}

// Maximized, a window covers every monitor with its frame outside them, and says where it
// went, as a move by the system.
void SimWindow::Cover() {
    plat::FrameInsets f = SimFrame(frame_, dpi_);
    plat::Rect v = proc_.System().VirtualScreen();
    plat::Rect r{v.left - f.left, v.top - f.top, v.right + f.right, v.bottom + f.bottom};
    if (!covering_) normal_ = bounds_;
    covering_ = true;
    if (r == bounds_) return;
    bounds_ = r;
    if (auto e = events_.onBoundsChanged) e(r);
}

void SimWindow::SetMaximized(bool on) {
    maximized_ = on;
    if (on && visible_) {
        Cover();
    } else if (!on && covering_) {
        covering_ = false;
        bounds_ = normal_;
        if (auto e = events_.onBoundsChanged) e(bounds_);
    }
}

void SimWindow::SetBounds(const plat::Rect& r) {
    if (covering_)
        normal_ = r;  // kept for when it stops covering
    else
        bounds_ = r;
}

void SimWindow::ChangeDpi(int dpi, const plat::Rect& suggested) {
    proc_.Post([this, dpi, suggested] {
        dpi_ = dpi;
        if (auto e = events_.onDpiChanged) e(dpi, suggested);
    });
}

void SimWindow::Hide() {
    visible_ = false;
    proc_.Deactivated(this);
}

void SimWindow::Focus() {
    const uint64_t focus = proc_.FocusedWindow();
    if (focus && focus != id_ && proc_.RootWindow(focus) == this) proc_.MoveFocus(id_);
}

plat::Point SimWindow::ClientOrigin() const {
    plat::FrameInsets f = SimFrame(frame_, dpi_);
    return {bounds_.left + f.left, bounds_.top + f.top};
}

void SimWindow::MouseDown(int button, plat::Point client, bool doubleClick, plat::Modifiers held) {
    proc_.Post([this, button, client, doubleClick, held] {
        plat::Point o = ClientOrigin();
        proc_.System().cursor = {o.x + client.x, o.y + client.y};
        if (auto e = events_.onMouseDown) e(button, client, held, doubleClick);
    });
}

void SimWindow::MouseMove(plat::Point client, plat::Modifiers held) {
    proc_.Post([this, client, held] {
        plat::Point o = ClientOrigin();
        proc_.System().cursor = {o.x + client.x, o.y + client.y};
        if (auto e = events_.onMouseMove) e(client, held);
    });
}

void SimWindow::MouseUp(int button, plat::Point client) {
    proc_.Post([this, button, client] {
        plat::Point o = ClientOrigin();
        proc_.System().cursor = {o.x + client.x, o.y + client.y};
        if (auto e = events_.onMouseUp) e(button, client);
    });
}

plat::Point SimWindow::ClientSize() const {
    plat::FrameInsets f = SimFrame(frame_, dpi_);
    return {bounds_.Width() - f.left - f.right, bounds_.Height() - f.top - f.bottom};
}

bool SimWindow::ZAbove(const SimWindow& other) const {
    if (topmost_ != other.topmost_) return topmost_;
    return z_ > other.z_;
}

void SimWindow::KeyUp(uint8_t vk) {
    proc_.Post([this, vk] {
        if (auto e = events_.onKeyUp) e(vk, false);
    });
}

void SimWindow::CloseBySystem() {
    proc_.Post([this] {
        if (auto e = events_.onClose)
            e();
        else
            Hide();
    });
}

void SimWindow::MoveByUser(const plat::Rect& r) {
    proc_.Post([this, r] {
        bounds_ = r;
        if (auto e = events_.onBoundsChanged) e(r);
    });
}

// ---- edit ----

SimEdit::SimEdit(SimProcess& proc, uint64_t parent, const plat::EditDesc& desc, plat::EditEvents events)
    : proc_(proc),
      id_(proc.System().NewId()),
      parent_(parent),
      bounds_(desc.bounds),
      font_(desc.font),
      events_(std::move(events)),
      text_(desc.text),
      visible_(desc.visible),
      alignment_(desc.unfocusedAlign) {
    proc_.AddEdit(this);
}

SimEdit::~SimEdit() {
    if (focused()) proc_.MoveFocus(0);
    proc_.RemoveEdit(this);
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

void SimEdit::Focus() { proc_.MoveFocus(id_); }

bool SimEdit::focused() const { return proc_.FocusedWindow() == id_; }

void SimEdit::LoseFocus() {
    if (auto exit = events_.onFocusExit) exit();
}

void SimEdit::ReplaceSelection(const std::string& with) {
    text_.replace(size_t(selStart_), size_t(selLength_), with);
    selStart_ += int(with.size());
    selLength_ = 0;
}

void SimEdit::Type(const std::string& chars) {
    for (size_t pos = 0; pos < chars.size();) {
        size_t start = pos;
        char32_t ch = NextCodePoint(chars, pos);
        std::string bytes = chars.substr(start, pos - start);
        proc_.Post([this, ch, bytes] {
            auto filter = events_.onChar;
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
                ReplaceSelection(bytes);
            }
            if (text_ != before) {
                if (auto change = events_.onUserChange) change(text_);
            }
        });
    }
}

void SimEdit::Paste(const std::string& text) {
    proc_.Post([this, text] {
        std::string before = text_;
        ReplaceSelection(text);
        if (text_ != before) {
            if (auto change = events_.onUserChange) change(text_);
        }
    });
}

void SimEdit::PlaceCaret(int pos) {
    proc_.Post([this, pos] {
        SetSel(pos, 0);
        if (!focused()) {
            Focus();
            if (auto enter = events_.onFocusEnter) enter();
            SetSel(pos, 0);  // the click's caret wins over a select-all on entry
        }
    });
}

void SimEdit::Blur() {
    proc_.Post([this] {
        if (focused()) proc_.MoveFocus(0);
    });
}

}  // namespace kes::sim
