// SimControls.h - the native controls other than the edit on the simulated platform.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sim/SimSystem.h"

namespace kes::sim {

class SimProcess;

// A native control as the user sees it: its state mirrors what the program set; the
// user's actions arrive as messages.
class SimControl final : public plat::ControlPeer {
public:
    SimControl(SimProcess& proc, uint64_t parent, const plat::ControlDesc& desc,
               plat::ControlEvents events);
    ~SimControl() override;

    uint64_t Handle() const override { return id_; }
    void SetText(const std::string& t) override { desc_.text = t; }
    void SetChecked(bool on) override { desc_.checked = on; }
    void SetItems(const std::vector<std::string>& items) override { desc_.items = items; }
    void SetScroll(int min, int max, int position) override;
    void SetBounds(const plat::Rect& r) override { desc_.bounds = r; }
    void SetVisible(bool on) override { desc_.visible = on; }
    void SetEnabled(bool on) override { desc_.enabled = on; }
    void SetColor(plat::Color c) override { desc_.color = c; }
    void SetFont(const plat::FontDesc& f) override { desc_.font = f; }
    void Focus() override;

    // The user.
    void Click();
    void TypeText(const std::string& wholeText);  // the combo box's edit now holds this
    void Select(int index);
    void Scroll(int position);
    void MouseUp(int button, plat::Point client);
    // A key released while this control has the focus: its window hears of it.
    void KeyUp(uint8_t vk);
    // An arrow key reaching this control with the focus (inside a message), as the system's
    // controls take it: a scroll bar moves one step, a radio button passes the focus and the
    // check to its neighbour among its parent's radio buttons, and says so as a click.
    void Arrow(bool forward);

    const plat::ControlDesc& state() const { return desc_; }
    uint64_t parent() const { return parent_; }
    bool focused() const;

private:
    SimProcess& proc_;
    uint64_t id_;
    uint64_t parent_;
    plat::ControlDesc desc_;
    plat::ControlEvents events_;
};

// A control's hint as its tooltip would show it.
class SimToolTip final : public plat::ToolTipPeer {
public:
    SimToolTip(SimProcess& proc, uint64_t control, std::string text);
    ~SimToolTip() override;
    void SetText(const std::string& text) override { text_ = text; }

private:
    SimProcess& proc_;
    uint64_t control_;
    std::string text_;
};

}  // namespace kes::sim
