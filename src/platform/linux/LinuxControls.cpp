// LinuxControls.cpp - the native controls and their tool tips on Linux (Qt Widgets).
#include "platform/linux/LinuxControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "platform/linux/LinuxPictures.h"
#include "platform/linux/LinuxScreens.h"
#include "platform/linux/LinuxSurface.h"
#include "platform/linux/LinuxText.h"

namespace kes::lnx {

void ApplyLook(QWidget* w, plat::Color background, const plat::FontDesc& font) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToQColor(background));
    pal.setColor(QPalette::WindowText, ToQColor(font.color));
    pal.setColor(QPalette::Text, ToQColor(font.color));
    w->setPalette(pal);
    w->setFont(ToQFont(font));
}

namespace {

// A label that reports mouse releases.
class Label : public QLabel {
public:
    std::function<void(int, plat::Point)> onMouseUp;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QPoint p = e->position().toPoint();
        if (auto fn = onMouseUp) fn(e->button() == Qt::RightButton ? 1 : 0, {p.x(), p.y()});
    }
};

// A horizontal scroll bar taking its keys as the program's other systems do: Left and Up a line back, Right and
// Down a line on, Page Up and Page Down a page, Home and End the ends. Qt's own bar turns Left and Right round.
class ScrollBar final : public QScrollBar {
public:
    ScrollBar() : QScrollBar(Qt::Horizontal) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        SliderAction a = SliderNoAction;
        switch (e->key()) {
            case Qt::Key_Left:
            case Qt::Key_Up: a = SliderSingleStepSub; break;
            case Qt::Key_Right:
            case Qt::Key_Down: a = SliderSingleStepAdd; break;
            case Qt::Key_PageUp: a = SliderPageStepSub; break;
            case Qt::Key_PageDown: a = SliderPageStepAdd; break;
            case Qt::Key_Home: a = SliderToMinimum; break;
            case Qt::Key_End: a = SliderToMaximum; break;
            default: QScrollBar::keyPressEvent(e); return;
        }
        triggerAction(a);
        e->accept();
    }
};

}  // namespace

// ---- controls ----

// Every handler is called through a copy and is the last thing done: a handler may destroy
// this peer.
LinuxControl::LinuxControl(Registry& registry, MessageQueue& q, QWidget* parent, const plat::ControlDesc& desc,
                           plat::ControlEvents events)
    : registry_(registry), events_(std::move(events)) {
    if (!parent) return;
    widget_ = Make(q, desc);
    widget_->setParent(parent);
    widget_->setProperty("kes", true);
    widget_->setGeometry(ToQRect(desc.bounds));
    if (desc.kind != plat::ControlKind::Panel) ApplyLook(widget_, desc.color, desc.font);
    else widget_->setFont(ToQFont(desc.font));
    font_ = widget_->font();
    FitText();
    widget_->setEnabled(desc.enabled);
    widget_->setVisible(desc.visible);
    registry_.Add(this);
}

QWidget* LinuxControl::Make(MessageQueue& q, const plat::ControlDesc& desc) {
    QString text = ToQString(desc.text);
    auto mouseUp = [this](int b, plat::Point p) {
        if (auto fn = events_.onMouseUp) fn(b, p);
    };
    switch (desc.kind) {
        case plat::ControlKind::Label: {
            auto* l = new Label;
            l->setText(text);
            l->setAutoFillBackground(true);
            l->onMouseUp = mouseUp;
            return l;
        }
        case plat::ControlKind::Panel: {
            auto* s = new Surface(q, nullptr);
            s->SetBevel(desc.bevel == plat::Bevel::Lowered ? 1 : desc.bevel == plat::Bevel::Raised ? 2 : 0);
            s->SetBackground(desc.color);
            s->events.onMouseUp = mouseUp;
            return s;
        }
        case plat::ControlKind::CheckBox:
        case plat::ControlKind::RadioButton: {
            QAbstractButton* b = desc.kind == plat::ControlKind::CheckBox ? static_cast<QAbstractButton*>(new QCheckBox(text))
                                                                          : new QRadioButton(text);
            b->setChecked(desc.checked);
            QObject::connect(b, &QAbstractButton::clicked, &receiver_, [this] {
                if (auto fn = events_.onClick) fn();
            });
            return b;
        }
        case plat::ControlKind::ComboBox: {
            auto* c = new QComboBox;
            c->setEditable(true);
            for (auto& item : desc.items) c->addItem(ToQString(item));
            c->setEditText(text);
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, &receiver_, [this](const QString& s) {
                if (auto fn = events_.onUserText) fn(ToUtf8(s));
            });
            QObject::connect(c, &QComboBox::activated, &receiver_, [this](int i) {
                if (auto fn = events_.onUserSelect) fn(i);
            });
            return c;
        }
        case plat::ControlKind::ScrollBar: {
            auto* s = new ScrollBar;
            s->setRange(desc.min, desc.max);
            s->setValue(desc.position);
            QObject::connect(s, &QScrollBar::valueChanged, &receiver_, [this](int v) {
                if (auto fn = events_.onUserScroll) fn(v);
            });
            return s;
        }
        case plat::ControlKind::Button:
        default: {
            auto* b = new QPushButton(text);
            b->setFlat(desc.flat);
            QObject::connect(b, &QPushButton::clicked, &receiver_, [this] {
                if (auto fn = events_.onClick) fn();
            });
            return b;
        }
    }
}

// The designs are measured in a narrower font than the desktop may have: a caption wider than
// its control is narrowed to fit (the font's width stretch) rather than cut off.
void LinuxControl::FitText() {
    QString text;
    int room = widget_->width() - 1;
    QStyle* style = widget_->style();
    if (auto* l = qobject_cast<QLabel*>(widget_)) {
        text = l->text();
        room -= 2 * (l->margin() + l->frameWidth());
    } else if (auto* c = qobject_cast<QCheckBox*>(widget_)) {
        text = c->text();
        room -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c) +
                style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c);
    } else if (auto* r = qobject_cast<QRadioButton*>(widget_)) {
        text = r->text();
        room -= style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, r) +
                style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, r);
    } else {
        widget_->setFont(font_);
        return;
    }
    QFontMetrics m(font_);
    int widest = 0;
    for (QString line : text.split('\n')) widest = std::max(widest, m.horizontalAdvance(line.remove('\r')));
    QFont f = font_;
    if (widest > room && room > 0) f.setStretch(std::max(50, 100 * room / widest));
    widget_->setFont(f);
}

LinuxControl::~LinuxControl() {
    registry_.Remove(this);
    events_ = {};
    if (!widget_) return;
    // The widget outlives the peer until deleteLater: nothing of it may call back.
    if (auto* l = dynamic_cast<Label*>(widget_.data())) l->onMouseUp = nullptr;
    if (auto* s = dynamic_cast<Surface*>(widget_.data())) s->events = {};
    widget_->hide();
    widget_->deleteLater();
}

void LinuxControl::SetText(const std::string& text) {
    if (!widget_) return;
    QString t = ToQString(text);
    if (auto* l = qobject_cast<QLabel*>(widget_)) l->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(widget_)) b->setText(t);
    else if (auto* c = qobject_cast<QComboBox*>(widget_)) c->setEditText(t);
    FitText();
}

void LinuxControl::SetChecked(bool on) {
    auto* b = qobject_cast<QAbstractButton*>(widget_);
    if (!b) return;
    QSignalBlocker block(b);
    // An exclusive radio button cannot be cleared directly; the toolkit keeps the group right.
    bool exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(on);
    b->setAutoExclusive(exclusive);
}

void LinuxControl::SetItems(const std::vector<std::string>& items) {
    auto* c = qobject_cast<QComboBox*>(widget_);
    if (!c) return;
    QSignalBlocker block(c);
    QString text = c->currentText();
    c->clear();
    for (auto& item : items) c->addItem(ToQString(item));
    c->setEditText(text);
}

void LinuxControl::SetScroll(int min, int max, int position) {
    auto* s = qobject_cast<QScrollBar*>(widget_);
    if (!s) return;
    QSignalBlocker block(s);
    s->setRange(min, max);
    s->setValue(position);
}

void LinuxControl::SetBounds(const plat::Rect& r) {
    if (!widget_) return;
    widget_->setGeometry(ToQRect(r));
    FitText();
}
void LinuxControl::SetVisible(bool on) {
    if (widget_) widget_->setVisible(on);
}
void LinuxControl::SetEnabled(bool on) {
    if (widget_) widget_->setEnabled(on);
}
void LinuxControl::Focus() {
    if (widget_) widget_->setFocus();
}

void LinuxControl::SetColor(plat::Color background) {
    if (!widget_) return;
    if (auto* s = dynamic_cast<Surface*>(widget_.data())) s->SetBackground(background);
    else {
        QPalette pal = widget_->palette();
        pal.setColor(QPalette::Window, ToQColor(background));
        widget_->setPalette(pal);
    }
}

void LinuxControl::SetFont(const plat::FontDesc& font) {
    if (!widget_) return;
    font_ = ToQFont(font);
    FitText();
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::WindowText, ToQColor(font.color));
    pal.setColor(QPalette::Text, ToQColor(font.color));
    widget_->setPalette(pal);
}

// ---- tool tips ----

LinuxToolTip::LinuxToolTip(QWidget* widget, const std::string& text) : widget_(widget) { SetText(text); }

LinuxToolTip::~LinuxToolTip() {
    if (widget_) widget_->setToolTip(QString());
}

void LinuxToolTip::SetText(const std::string& text) {
    if (widget_) widget_->setToolTip(ToQString(text).replace("\r\n", "\n"));
}

}  // namespace kes::lnx
