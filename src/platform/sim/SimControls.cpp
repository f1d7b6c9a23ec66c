// SimControls.cpp - the native controls other than the edit on the simulated platform.
#include "platform/sim/SimControls.h"

#include <algorithm>

#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWindow.h"

namespace kes::sim {

SimControl::SimControl(SimProcess& proc, uint64_t parent, const plat::ControlDesc& desc,
                       plat::ControlEvents events)
    : proc_(proc), id_(proc.System().NewId()), parent_(parent), desc_(desc), events_(std::move(events)) {
    proc_.AddControl(this);
}

SimControl::~SimControl() {
    if (focused()) proc_.MoveFocus(0);
    proc_.RemoveControl(this);
}

void SimControl::SetScroll(int min, int max, int position) {
    desc_.min = min;
    desc_.max = max;
    desc_.position = position;
}

void SimControl::Click() {
    proc_.Post([this] {
        auto e = events_.onClick;
        if (e && desc_.enabled) e();
    });
}

void SimControl::TypeText(const std::string& wholeText) {
    proc_.Post([this, wholeText] {
        desc_.text = wholeText;
        if (auto e = events_.onUserText) e(wholeText);
    });
}

void SimControl::Select(int index) {
    proc_.Post([this, index] {
        if (index < 0 || index >= int(desc_.items.size())) return;
        desc_.text = desc_.items[size_t(index)];
        if (auto e = events_.onUserSelect) e(index);
    });
}

void SimControl::Scroll(int position) {
    proc_.Post([this, position] {
        desc_.position = std::clamp(position, desc_.min, desc_.max);
        if (auto e = events_.onUserScroll) e(desc_.position);
    });
}

void SimControl::MouseUp(int button, plat::Point client) {
    proc_.Post([this, button, client] {
        if (auto e = events_.onMouseUp) e(button, client);
    });
}

void SimControl::Focus() { proc_.MoveFocus(id_); }

void SimControl::Arrow(bool forward) {
    if (desc_.kind == plat::ControlKind::ScrollBar) {
        const int to = std::clamp(desc_.position + (forward ? 1 : -1), desc_.min, desc_.max);
        if (to == desc_.position) return;
        desc_.position = to;
        if (auto e = events_.onUserScroll) e(to);
        return;
    }
    if (desc_.kind != plat::ControlKind::RadioButton) return;
    std::vector<SimControl*> group;
    for (SimControl* c : proc_.Controls())
        if (c->parent_ == parent_ && c->desc_.kind == plat::ControlKind::RadioButton) group.push_back(c);
    const auto at = std::find(group.begin(), group.end(), this) - group.begin();
    const auto n = std::ssize(group);
    SimControl* next = group[size_t(((at + (forward ? 1 : -1)) % n + n) % n)];
    if (next == this) return;
    next->Focus();
    for (SimControl* c : group) c->desc_.checked = c == next;
    if (auto e = next->events_.onClick) e();
}

bool SimControl::focused() const { return proc_.FocusedWindow() == id_; }

void SimControl::KeyUp(uint8_t vk) {
    proc_.Post([this, vk] {
        if (SimWindow* w = proc_.RootWindow(parent_))
            if (auto e = w->events().onKeyUp) e(vk, true);
    });
}

SimToolTip::SimToolTip(SimProcess& proc, uint64_t control, std::string text)
    : proc_(proc), control_(control), text_(std::move(text)) {
    proc_.AddToolTip(control_, &text_);
}

SimToolTip::~SimToolTip() { proc_.RemoveToolTip(control_); }

}  // namespace kes::sim
