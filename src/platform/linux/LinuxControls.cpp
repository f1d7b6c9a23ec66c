// LinuxControls.cpp - the edit and the native controls on Linux (Qt Widgets).
#include "platform/linux/LinuxControls.h"

#include <QCheckBox>
#include <algorithm>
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

#include "platform/linux/LinuxWindow.h"

namespace kes::lnx {

namespace {

QRect ToQRect(const plat::Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

void ApplyLook(QWidget* w, plat::Color background, const plat::FontDesc& font) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToQColor(background));
    pal.setColor(QPalette::WindowText, ToQColor(font.color));
    pal.setColor(QPalette::Text, ToQColor(font.color));
    w->setPalette(pal);
    w->setFont(ToQFont(font));
}

// A label that reports mouse releases.
class Label : public QLabel {
public:
    std::function<void(int, plat::Point)> onMouseUp;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QPoint p = e->position().toPoint();
        if (onMouseUp) onMouseUp(e->button() == Qt::RightButton ? 1 : 0, {p.x(), p.y()});
    }
};

}  // namespace

// ---- edit ----

class LinuxEdit::Widget : public QLineEdit {
public:
    plat::EditEvents events;
    Qt::Alignment unfocused = Qt::AlignLeft;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Every typed character is offered, whatever its script; one refused drops the key.
        if (events.onChar && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            for (char32_t ch : e->text().toUcs4())
                if (ch >= 0x20 && !events.onChar(ch)) return;
        QLineEdit::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QLineEdit::focusInEvent(e);
        if (events.onFocusEnter) events.onFocusEnter();
    }
    void focusOutEvent(QFocusEvent* e) override {
        setAlignment(unfocused | Qt::AlignVCenter);
        QLineEdit::focusOutEvent(e);
        if (events.onFocusExit) events.onFocusExit();
    }
};

LinuxEdit::LinuxEdit(QWidget* parent, const plat::EditDesc& desc, plat::EditEvents events) : edit_(new Widget) {
    edit_->setParent(parent);
    edit_->setProperty("kes", true);
    edit_->events = std::move(events);
    edit_->setText(QString::fromStdString(desc.text));
    edit_->setGeometry(ToQRect(desc.bounds));
    ApplyLook(edit_, desc.color, desc.font);
    SetUnfocusedAlignment(desc.unfocusedAlign);
    edit_->setEnabled(desc.enabled);
    edit_->setVisible(desc.visible);
    QObject::connect(edit_.data(), &QLineEdit::textEdited, [w = edit_.data()](const QString& s) {
        if (w->events.onUserChange) w->events.onUserChange(s.toStdString());
    });
}

uint64_t LinuxEdit::Handle() const { return uint64_t(reinterpret_cast<uintptr_t>(edit_.data())); }

LinuxEdit::~LinuxEdit() {
    if (edit_) {
        edit_->hide();
        edit_->events = {};
        edit_->deleteLater();
    }
}

void LinuxEdit::SetText(const std::string& text) { edit_->setText(QString::fromStdString(text)); }
std::string LinuxEdit::Text() const { return edit_->text().toStdString(); }
int LinuxEdit::SelStart() const { return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition(); }
int LinuxEdit::SelLength() const { return edit_->selectionLength(); }
void LinuxEdit::SetSel(int start, int length) { edit_->setSelection(start, length); }
void LinuxEdit::SetBounds(const plat::Rect& r) { edit_->setGeometry(ToQRect(r)); }
void LinuxEdit::SetVisible(bool on) { edit_->setVisible(on); }
void LinuxEdit::Focus() { edit_->setFocus(); }
void LinuxEdit::Invalidate() { edit_->update(); }

void LinuxEdit::SetUnfocusedAlignment(plat::TextAlign align) {
    edit_->unfocused = align == plat::TextAlign::Right    ? Qt::AlignRight
                       : align == plat::TextAlign::Center ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
    if (!edit_->hasFocus()) edit_->setAlignment(edit_->unfocused | Qt::AlignVCenter);
}

// ---- controls ----

LinuxControl::LinuxControl(MessageQueue& q, QWidget* parent, const plat::ControlDesc& desc, plat::ControlEvents events)
    : kind_(desc.kind), events_(std::move(events)) {
    All().push_back(this);
    QString text = QString::fromStdString(desc.text);
    switch (desc.kind) {
        case plat::ControlKind::Label: {
            auto* l = new Label;
            l->setText(text);
            l->setAutoFillBackground(true);
            l->onMouseUp = [this](int b, plat::Point p) {
                if (events_.onMouseUp) events_.onMouseUp(b, p);
            };
            widget_ = l;
            break;
        }
        case plat::ControlKind::Panel: {
            auto* s = new Surface(q, nullptr);
            s->SetBevel(desc.bevel == plat::Bevel::Lowered ? 1 : desc.bevel == plat::Bevel::Raised ? 2 : 0);
            s->SetBackground(desc.color);
            s->events.onMouseUp = [this](int b, plat::Point p) {
                if (events_.onMouseUp) events_.onMouseUp(b, p);
            };
            widget_ = s;
            break;
        }
        case plat::ControlKind::CheckBox:
        case plat::ControlKind::RadioButton: {
            QAbstractButton* b = desc.kind == plat::ControlKind::CheckBox ? static_cast<QAbstractButton*>(new QCheckBox(text))
                                                                          : new QRadioButton(text);
            b->setChecked(desc.checked);
            QObject::connect(b, &QAbstractButton::clicked, [this] {
                if (events_.onClick) events_.onClick();
            });
            widget_ = b;
            break;
        }
        case plat::ControlKind::ComboBox: {
            auto* c = new QComboBox;
            c->setEditable(true);
            for (auto& item : desc.items) c->addItem(QString::fromStdString(item));
            c->setEditText(text);
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, [this](const QString& s) {
                if (events_.onUserText) events_.onUserText(s.toStdString());
            });
            QObject::connect(c, &QComboBox::activated, [this](int i) {
                if (events_.onUserSelect) events_.onUserSelect(i);
            });
            widget_ = c;
            break;
        }
        case plat::ControlKind::ScrollBar: {
            auto* s = new QScrollBar(Qt::Horizontal);
            s->setRange(desc.min, desc.max);
            s->setValue(desc.position);
            QObject::connect(s, &QScrollBar::valueChanged, [this](int v) {
                if (events_.onUserScroll) events_.onUserScroll(v);
            });
            widget_ = s;
            break;
        }
        case plat::ControlKind::Button: {
            auto* b = new QPushButton(text);
            b->setFlat(desc.flat);
            QObject::connect(b, &QPushButton::clicked, [this] {
                if (events_.onClick) events_.onClick();
            });
            widget_ = b;
            break;
        }
    }
    widget_->setParent(parent);
    widget_->setProperty("kes", true);
    widget_->setGeometry(ToQRect(desc.bounds));
    if (desc.kind != plat::ControlKind::Panel) ApplyLook(widget_, desc.color, desc.font);
    else widget_->setFont(ToQFont(desc.font));
    font_ = widget_->font();
    FitText();
    widget_->setEnabled(desc.enabled);
    widget_->setVisible(desc.visible);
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

std::vector<LinuxControl*>& LinuxControl::All() {
    static std::vector<LinuxControl*> all;
    return all;
}

QWidget* LinuxControl::WidgetOf(uint64_t handle) {
    for (LinuxControl* c : All())
        if (c->Handle() == handle) return c->widget_.data();
    return nullptr;
}

LinuxControl::~LinuxControl() {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    events_ = {};
    if (widget_) {
        widget_->hide();
        widget_->deleteLater();
    }
}

void LinuxControl::SetText(const std::string& text) {
    QString t = QString::fromStdString(text);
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
    for (auto& item : items) c->addItem(QString::fromStdString(item));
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
    widget_->setGeometry(ToQRect(r));
    FitText();
}
void LinuxControl::SetVisible(bool on) { widget_->setVisible(on); }
void LinuxControl::SetEnabled(bool on) { widget_->setEnabled(on); }
void LinuxControl::Focus() { widget_->setFocus(); }

void LinuxControl::SetColor(plat::Color background) {
    if (auto* s = dynamic_cast<Surface*>(widget_.data())) s->SetBackground(background);
    else {
        QPalette pal = widget_->palette();
        pal.setColor(QPalette::Window, ToQColor(background));
        widget_->setPalette(pal);
    }
}

void LinuxControl::SetFont(const plat::FontDesc& font) {
    font_ = ToQFont(font);
    FitText();
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::WindowText, ToQColor(font.color));
    pal.setColor(QPalette::Text, ToQColor(font.color));
    widget_->setPalette(pal);
}

}  // namespace kes::lnx
