// LinuxControls.h - the edit and the native controls on Linux (Qt Widgets).
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/linux/LinuxQueue.h"

class QLineEdit;

namespace kes::lnx {

class LinuxEdit final : public plat::EditPeer {
public:
    LinuxEdit(QWidget* parent, const plat::EditDesc& desc, plat::EditEvents events);
    ~LinuxEdit() override;
    uint64_t Handle() const override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    int SelStart() const override;
    int SelLength() const override;
    void SetSel(int start, int length) override;
    void SetBounds(const plat::Rect& inParent) override;
    void SetVisible(bool on) override;
    void Focus() override;
    void SetUnfocusedAlignment(plat::TextAlign align) override;
    void Invalidate() override;

private:
    class Widget;
    QPointer<Widget> edit_;
};

class LinuxControl final : public plat::ControlPeer {
public:
    LinuxControl(MessageQueue& q, QWidget* parent, const plat::ControlDesc& desc, plat::ControlEvents events);
    ~LinuxControl() override;
    uint64_t Handle() const override { return uint64_t(reinterpret_cast<uintptr_t>(widget_.data())); }
    void SetText(const std::string& text) override;
    void SetChecked(bool on) override;
    void SetItems(const std::vector<std::string>& items) override;
    void SetScroll(int min, int max, int position) override;
    void SetBounds(const plat::Rect& inParent) override;
    void SetVisible(bool on) override;
    void SetEnabled(bool on) override;
    void SetColor(plat::Color background) override;
    void SetFont(const plat::FontDesc& font) override;
    void Focus() override;

    // The widget of one of the program's controls by its handle, or null.
    static QWidget* WidgetOf(uint64_t handle);

private:
    static std::vector<LinuxControl*>& All();
    void FitText();
    plat::ControlKind kind_;
    QFont font_;  // as the program gave it; FitText may narrow the widget's
    plat::ControlEvents events_;
    QPointer<QWidget> widget_;
};

}  // namespace kes::lnx
