// LinuxControls.h - the native controls and their tool tips on Linux (Qt Widgets).
#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/linux/LinuxQueue.h"
#include "platform/linux/LinuxRegistry.h"

namespace kes::lnx {

// Sets a widget's background, text colour and font as the program gives them.
void ApplyLook(QWidget* w, plat::Color background, const plat::FontDesc& font);

// Without a parent (an unknown handle) a control has no widget and does nothing.
class LinuxControl final : public plat::ControlPeer {
public:
    LinuxControl(Registry& registry, MessageQueue& q, QWidget* parent, const plat::ControlDesc& desc,
                 plat::ControlEvents events);
    ~LinuxControl() override;
    uint64_t Handle() const override { return uint64_t(reinterpret_cast<uintptr_t>(widget_.data())); }
    QWidget* Widget() const { return widget_.data(); }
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

private:
    QWidget* Make(MessageQueue& q, const plat::ControlDesc& desc);
    void FitText();
    Registry& registry_;
    QFont font_;  // as the program gave it; FitText may narrow the widget's
    plat::ControlEvents events_;
    QPointer<QWidget> widget_;
    // The context of every connection to the widget's signals: they end with the peer,
    // while the widget itself lives on until deleteLater.
    QObject receiver_;
};

// Qt shows a widget's tool tip while the mouse rests on it.
class LinuxToolTip final : public plat::ToolTipPeer {
public:
    LinuxToolTip(QWidget* widget, const std::string& text);
    ~LinuxToolTip() override;
    void SetText(const std::string& text) override;

private:
    QPointer<QWidget> widget_;
};

}  // namespace kes::lnx
