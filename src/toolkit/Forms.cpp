// Forms.cpp - forms and the application object with its message loop.
#include "toolkit/Forms.h"

#include <algorithm>

#include <cstdlib>

#include "toolkit/Designer.h"
#include "toolkit/GraphicControl.h"
#include "toolkit/PictureStore.h"
#include "toolkit/SysUtils.h"

namespace kes {

// Builds windows from stored designs and runs the program's message loop. A form starts hidden, is
// read from its design, scaled for its monitor, and only then gets OnCreate. Its native window is
// made on first use; until then the setters just store values, which MakeWindowDesc gathers, and
// afterwards they also pass them to the window. Event handlers called from the window run inside
// the application's Guard, so an exception becomes an error box and the loop goes on.
KES_CLASS_INFO(TCustomForm, TWinControl) {
    t.Str("Caption", &TControl::Caption, &TControl::SetCaption)
        .Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
        .Int("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetFormClientWidth)
        .Int("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetFormClientHeight)
        .Enum("Position", "TPosition",
              {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
               "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"},
              &TCustomForm::Position, &TCustomForm::SetPosition)
        .Enum("WindowState", "TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"},
              &TCustomForm::WindowState, &TCustomForm::SetWindowState)
        .Enum("FormStyle", "TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"},
              &TCustomForm::FormStyle, &TCustomForm::SetFormStyle)
        .Enum("BorderStyle", "TFormBorderStyle",
              {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
              &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
        .Set("BorderIcons", "TBorderIcons",
             {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}, &TCustomForm::BorderIcons,
             &TCustomForm::SetBorderIcons)
        .Bool("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview)
        .Bool("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder)
        .Str("Icon", &TCustomForm::IconName, &TCustomForm::SetIconName)
        .Notify("OnCreate", &TCustomForm::OnCreate)
        .Notify("OnActivate", &TCustomForm::OnActivate)
        .Notify("OnHide", &TCustomForm::OnHide)
        .Notify("OnShow", &TCustomForm::OnShow)
        .Mouse("OnMouseUp", &TControl::OnMouseUp)
        .Key("OnKeyUp", &TCustomForm::OnKeyUp);
}

// The qualified call changes only the base flag. This class's own SetVisible would go on to
// DoHide, which has no place in a form under construction.
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) { TControl::SetVisible(false); }

TCustomForm::~TCustomForm() {
    // The controls' native peers live inside the window: they go first.
    DestroyComponents();
    window_.reset();
}

void TCustomForm::Create() {
    ReadDesign();
    DoCreate();
}

void TCustomForm::ReadDesign() {
    // Reading comes first because scaling walks the controls: a component created after
    // ScaleForPPI would keep its 96-DPI size.
    TDesignReader::Read(*this);
    // The design is in 96-DPI pixels; the form is laid out for the monitor it will show on.
    ScaleForPPI(Application()->Platform().DpiAt(bounds_));
}

void TCustomForm::ScaleForPPI(int32_t ppi) {
    if (ppi <= 0 || ppi == pixelsPerInch_) return;
    // The ratio runs from the present scaling, not from the design's: a form laid out at 144 and
    // moved to a 120-DPI monitor scales by 120/144.
    const int32_t old = pixelsPerInch_;
    pixelsPerInch_ = ppi;  // the frame below is the new monitor's
    ChangeScale(ppi, old);
}

void TCustomForm::ChangeScale(int32_t m, int32_t d) {
    auto s = [&](int32_t v) { return MulDiv(v, m, d); };
    // Worked out before anything else changes, because UpdateClientSize overwrites both fields as
    // soon as the bounds change.
    const int32_t clientWidth = s(clientWidth_), clientHeight = s(clientHeight_);
    // A form's limits hold its outer size, but the system's frame does not grow with the
    // scaling as the client area does: only the client's share of a limit scales.
    plat::Platform& sys = Application()->Platform();
    const plat::FrameInsets was = sys.FrameAtDpi(Frame(), d), f = sys.FrameAtDpi(Frame(), m);
    const int32_t wasW = was.left + was.right, wasH = was.top + was.bottom;
    const int32_t nowW = f.left + f.right, nowH = f.top + f.bottom;
    auto limit = [&](int32_t v, int32_t wasFrame, int32_t nowFrame) {
        // A limit that is not set stays 0 instead of gaining a frame. Example from 96 to 144 DPI:
        // a minimum width of 316 with a 16-pixel frame, which becomes 22, gives 300 * 1.5 + 22 =
        // 472.
        return v > 0 ? s(std::max(v - wasFrame, 0)) + nowFrame : 0;
    };
    // The hook is set aside while the four limits change, so nothing reacts to a mixture of old
    // and new ones. It goes back before SetBounds.
    auto apply = constraints_.OnChange;
    constraints_.OnChange = nullptr;
    constraints_.SetMinWidth(limit(constraints_.MinWidth(), wasW, nowW));
    constraints_.SetMaxWidth(limit(constraints_.MaxWidth(), wasW, nowW));
    constraints_.SetMinHeight(limit(constraints_.MinHeight(), wasH, nowH));
    constraints_.SetMaxHeight(limit(constraints_.MaxHeight(), wasH, nowH));
    constraints_.OnChange = apply;
    font_.SetHeight(s(font_.Height()));
    SetBounds(Left(), Top(), clientWidth + nowW, clientHeight + nowH);
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(m, d);
}

void TCustomForm::DoCreate() {
    // An exception from the handler ends in the error box; the form stays built and CreateForm
    // still returns it.
    if (OnCreate) Application()->Guard([&] { OnCreate(this); });
}

const TMethodEntry* TCustomForm::MethodAddress(const std::string& name) const {
    // Names match without regard to case. The result points into methods_, so publishing another
    // method may invalidate it: publish all handlers before the design is read.
    for (const auto& m : methods_)
        if (SameText(m.name, name)) return &m;
    return nullptr;
}

bool TCustomForm::BindField(const std::string& name, TComponent* c) {
    // False means that the field exists but the component is of another class; the cast in
    // PublishField has then set the field to null.
    for (const auto& f : fields_)
        if (SameText(f.name, name)) return f.bind(c);
    return true;  // a component without a field is fine
}

void TCustomForm::SetCaption(const std::string& v) {
    if (v == Caption()) return;
    TControl::SetCaption(v);
    if (window_) window_->SetCaption(v);
}

void TCustomForm::SetColor(int32_t v) {
    if (v == Color()) return;
    TControl::SetColor(v);
    if (window_) window_->SetColor(plat::Color(v));
}

// The frame is the system's for the window's real style, never a constant of ours.
plat::FrameInsets TCustomForm::FrameInsets() const {
    return Application()->Platform().FrameAtDpi(Frame(), pixelsPerInch_);
}

void TCustomForm::SetFormClientWidth(int32_t v) {
    plat::FrameInsets f = FrameInsets();
    // Only the outer size is stored, so the frame is added: a client width of 400 with borders of
    // 8 on each side asks for 416.
    SetWidth(v + f.left + f.right);
}

void TCustomForm::SetFormClientHeight(int32_t v) {
    plat::FrameInsets f = FrameInsets();
    SetHeight(v + f.top + f.bottom);
}

void TCustomForm::UpdateClientSize() {
    plat::FrameInsets f = FrameInsets();
    clientWidth_ = Width() - f.left - f.right;
    clientHeight_ = Height() - f.top - f.bottom;
}

void TCustomForm::BoundsChanged() {
    UpdateClientSize();
    if (window_) window_->SetBounds(bounds_);
}

plat::Point TCustomForm::ClientOrigin() const {
    // The window knows its real client corner; before it exists, the corner is worked out from the
    // frame.
    if (window_) return window_->ClientOrigin();
    plat::FrameInsets f = FrameInsets();
    return {Left() + f.left, Top() + f.top};
}

void TCustomForm::SetWindowState(TWindowState s) {
    windowState_ = s;
    if (window_) window_->SetMaximized(s == TWindowState::wsMaximized);
}

void TCustomForm::SetFormStyle(TFormStyle s) {
    formStyle_ = s;
    if (window_) window_->SetTopmost(s == TFormStyle::fsStayOnTop);
}

// A new frame keeps the outer bounds; the client area gives way.
void TCustomForm::FrameChanged() {
    if (window_) window_->SetFrame(Frame());
    UpdateClientSize();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle s) {
    if (s == borderStyle_) return;
    borderStyle_ = s;
    FrameChanged();
}

void TCustomForm::SetBorderIcons(int32_t v) {
    if (v == borderIcons_) return;
    borderIcons_ = v;
    FrameChanged();
}

void TCustomForm::SetTitleBar(bool on) {
    if (on == titleBar_) return;
    titleBar_ = on;
    FrameChanged();
}

plat::WindowFrame TCustomForm::Frame() const {
    plat::WindowFrame f;
    // The cast goes by number, so both enumerations must list the border styles in the same order.
    f.border = plat::BorderStyle(borderStyle_);
    // The bits follow the order of the names published for BorderIcons. The default 7 = 1 + 2 + 4
    // gives system menu, minimize and maximize, but no help.
    f.icons.systemMenu = (borderIcons_ & 1) != 0;
    f.icons.minimize = (borderIcons_ & 2) != 0;
    f.icons.maximize = (borderIcons_ & 4) != 0;
    f.icons.help = (borderIcons_ & 8) != 0;
    f.titleBar = titleBar_;
    return f;
}

plat::WindowDesc TCustomForm::MakeWindowDesc() const {
    plat::WindowDesc d;
    d.caption = Caption();
    d.bounds = bounds_;
    d.color = plat::Color(Color());
    d.frame = Frame();
    d.topmost = formStyle_ == TFormStyle::fsStayOnTop;
    d.maximized = windowState_ == TWindowState::wsMaximized;
    d.icon = FindPicture(iconName_);
    return d;
}

plat::WindowPeer& TCustomForm::Window() {
    if (window_) return *window_;
    TApplication* app = Application();
    plat::WindowEvents ev;
    ev.onQueryEndSession = [this] { return QueryEndSession(); };
    ev.onEndSession = [this, app](bool ending) {
        if (ending) app->Guard([&] { EndSession(); });
    };
    // Coming back to the front as the program's own box closes is no new activation: the
    // box belonged to this window, and a handler that raised it must not raise it again.
    ev.onActivate = [this, app] {
        if (app->InModalBox()) return;
        app->Guard([&] { Activated(); });
    };
    ev.onMouseUp = [this, app](int button, plat::Point p) {
        app->Guard([&] { WindowMouseUp(button, p); });
    };
    ev.onMouseDown = [this, app](int button, plat::Point p, plat::Modifiers held, bool dbl) {
        app->Guard([&] { WindowMouseDown(button, p, held, dbl); });
    };
    ev.onMouseMove = [this, app](plat::Point p, plat::Modifiers held) {
        app->Guard([&] { WindowMouseMove(p, held); });
    };
    ev.onPaint = [this, app](plat::Rect dirty) { app->Guard([&] { PaintControls(dirty); }); };
    ev.onCaptureLost = [this, app] {
        // The capture is dropped only if it belongs to this form; by now a control of another form
        // may hold it.
        if (TControl* c = app->CaptureControl(); c && c->GetParentForm() == this)
            app->SetCaptureControl(nullptr);
    };
    ev.onKeyUp = [this, app](uint8_t vk, bool inControl) {
        // A key at a control reaches the form only with KeyPreview; no control of ours
        // handles keys after it.
        if (inControl && !keyPreview_) return;
        app->Guard([&] {
            // The handler takes the key by reference, so it gets a local copy; a change it makes
            // there goes no further.
            uint16_t key = vk;
            if (OnKeyUp) OnKeyUp(this, key, 0);
        });
    };
    // Moved to a monitor of another scaling: laid out again, where the system suggests.
    ev.onDpiChanged = [this, app](int dpi, plat::Rect suggested) {
        app->Guard([&] {
            // Scaling goes first, so the controls and the frame are those of the new monitor when
            // the suggested rectangle sets the final bounds. The other way round, the size already
            // suggested for the new scaling would be scaled a second time.
            ScaleForPPI(dpi);
            SetBounds(suggested.left, suggested.top, suggested.Width(), suggested.Height());
        });
    };
    ev.onTabKey = [this, app](bool backward) {
        // Stays false if moving the focus throws, so the window is told that the key moved
        // nothing.
        bool moved = false;
        app->Guard([&] { moved = SelectNext(!backward); });
        return moved;
    };
    // A close from the system takes the form's own way, so model and window agree.
    ev.onClose = [this, app] { app->Guard([&] { Close(); }); };
    // The window has already moved, so the bounds are only recorded. Going through SetBounds would
    // send them back to the window that reported them.
    ev.onBoundsChanged = [this](plat::Rect r) {
        bounds_ = r;
        UpdateClientSize();
    };
    window_ = app->Platform().CreateWindow(MakeWindowDesc(), std::move(ev));
    return *window_;
}

void TCustomForm::Repaint() {
    if (window_) window_->Invalidate();
}

void TCustomForm::Show() {
    // SetVisible does nothing for a form already visible, so bringing it to the front has to
    // happen here. OnShow is not raised again.
    if (Visible() && window_) {
        window_->Show();  // to the front and active again
        return;
    }
    SetVisible(true);
}

void TCustomForm::SetVisible(bool v) {
    if (v == Visible()) return;
    // The flag changes before DoShow or DoHide, so OnShow and OnHide handlers already read the new
    // state, and a repeated call from them returns at once.
    TControl::SetVisible(v);
    if (v)
        DoShow();
    else
        DoHide();
}

void TCustomForm::DoShow() {
    // Centring happens at the first show only; later shows keep the place the form was moved to.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (position_ == TPosition::poDesktopCenter || position_ == TPosition::poScreenCenter) {
            plat::Point s = Application()->Platform().ScreenSize();
            // On a screen 1920 wide, a form 800 wide gets left = 960 - 400 = 560. A form larger
            // than the screen would get a negative corner, which becomes 0.
            int32_t l = s.x / 2 - Width() / 2, t = s.y / 2 - Height() / 2;
            SetBounds(l < 0 ? 0 : l, t < 0 ? 0 : t, Width(), Height());
        }
    }
    plat::WindowPeer& w = Window();
    // Runs at every show, so controls added while the form was hidden get their peers too;
    // CreatePeer is therefore called again for the older ones.
    CreateChildPeers(this);
    // Raised while the window is still hidden, so what the handler changes is in place when the
    // form appears.
    if (OnShow) OnShow(this);
    w.Show();
}

void TCustomForm::CreateChildPeers(TWinControl* parent) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        c->CreatePeer();  // parents before their children
        if (auto* wc = dynamic_cast<TWinControl*>(c)) CreateChildPeers(wc);
    }
}

void TCustomForm::DoHide() {
    if (window_) window_->Hide();
    if (OnHide) OnHide(this);
}

void TCustomForm::Activated() {
    if (OnActivate) OnActivate(this);
}

// Does not return: ExitNow ends the process, so the form is not hidden first and OnHide is not
// raised.
void TCustomForm::EndSession() { Application()->ExitNow(); }

void TCustomForm::SetActiveControl(TWinControl* c) {
    if (c == activeControl_) return;
    TWinControl* old = activeControl_;
    // Stored before the two notifications, so an exit handler that reads ActiveControl finds the
    // new control, not the one being left.
    activeControl_ = c;
    if (old) old->DoExit();
    if (c) c->DoEnter();
}

void TCustomForm::KeepFocusInReach() {
    if (!window_) return;
    // The recorded control is only a fallback: if the system's focus is on a control in the tab
    // order, that one counts.
    TWinControl* focused = activeControl_;
    if (uint64_t system = Application()->Platform().FocusedWindow()) {
        std::vector<TWinControl*> list;
        GetTabOrderList(list);
        for (TWinControl* c : list)
            if (c->FocusHandle() == system) focused = c;
    }
    if (!focused || focused->CanFocus()) return;
    // Not to the next control: that may be out of reach too, and a jump elsewhere surprises.
    SetActiveControl(nullptr);
    // SetActiveControl only updates the record and raises the exit; this call moves the keyboard
    // itself.
    window_->Focus();
}

TWinControl* TCustomForm::FindNextControl(TWinControl* current, bool forward) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    const int n = int(list.size());
    if (n == 0) return nullptr;
    int at = int(std::find(list.begin(), list.end(), current) - list.begin());
    // A control not in the list gets a place just outside it, so the first step lands on index 0
    // going forward or n - 1 going backward.
    if (at == n) at = forward ? -1 : n;
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, hence the second one. With n = 3,
        // one step back from 0 gives (-1 + 3) % 3 = 2.
        int i = ((at + (forward ? step : -step)) % n + n) % n;
        TWinControl* c = list[size_t(i)];
        // The last step comes round to the starting control. It is refused, so a form with a
        // single tab stop returns null instead of moving the focus onto itself.
        if (c != current && c->TabStop() && c->CanFocus()) return c;
    }
    return nullptr;
}

bool TCustomForm::SelectNext(bool forward) {
    // The system knows best where the focus is: a click on a check box moves it without
    // telling the program.
    TWinControl* current = activeControl_;
    if (uint64_t focused = Application()->Platform().FocusedWindow()) {
        std::vector<TWinControl*> list;
        GetTabOrderList(list);
        for (TWinControl* c : list)
            if (c->FocusHandle() == focused) current = c;
    }
    TWinControl* next = FindNextControl(current, forward);
    if (!next) return false;
    next->SetFocus();
    return true;
}

// ---- application ----

std::string TitleFromExeName(const std::string& exePath) {
    // Either slash ends the folder part, and the name is cut at its first dot, not its last:
    // C:\Tools\MYAPP.v2.exe gives "Myapp".
    size_t slash = exePath.find_last_of("\\/");
    std::string name = slash == std::string::npos ? exePath : exePath.substr(slash + 1);
    size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    if (name.size() > 1) name = name.substr(0, 1) + LowerCase(name.substr(1));
    return name;
}

KES_CLASS_INFO(TApplication, TComponent) {}

TApplication::TApplication(plat::Platform& platform) : TComponent(nullptr), platform_(platform) {
    // Forms reach the platform through Application(), so this object must exist before any form is
    // built.
    SetApplication(this);
    exeName_ = platform_.ExeName();
}

// The forms are destroyed here in the body, while the application's own members still exist; left
// to the base destructor, they would go after those members.
TApplication::~TApplication() { DestroyForms(); }

void TApplication::AdoptForm(TCustomForm* f) {
    // Set before Create, so an OnCreate handler of the first form can already use MainForm.
    if (!mainForm_) mainForm_ = f;
    f->Create();
}

void TApplication::DestroyForms() {
    DestroyComponents();
    // MainForm must not hand out a destroyed form, and the next form adopted becomes the main one.
    mainForm_ = nullptr;
}

std::string TApplication::Title() const { return TitleFromExeName(exeName_); }

void TApplication::HandleMessage(plat::Message& m) {
    bool handled = false;
    // If the handler throws before setting handled, the error box appears and the message is still
    // dispatched.
    if (OnMessage) Guard([&] { OnMessage(m, handled); });
    if (!handled) platform_.DispatchMessage(m);
}

void TApplication::Run() {
    if (showMainForm_ && mainForm_) mainForm_->Show();
    while (!terminated_) {
        plat::Message m;
        // The look before waiting serves the hover check alone; without a form shown the
        // loop waits at once, one request to the system fewer per message.
        if (!WatchesMouse() || !platform_.PeekMessage(m)) {
            // Idle has to come before the wait, since GetMessage blocks until something arrives.
            Idle();
            if (!platform_.GetMessage(m)) {
                terminated_ = true;
                break;
            }
        } else if (m.kind == plat::MessageKind::Quit) {
            // PeekMessage delivers the quit request as a message, while GetMessage reports it by
            // returning false, so the loop has two ways out.
            terminated_ = true;
            break;
        }
        HandleMessage(m);
    }
}

void TApplication::ProcessMessages() {
    plat::Message m;
    while (!terminated_ && platform_.PeekMessage(m)) {
        if (m.kind == plat::MessageKind::Quit) {
            // The quit request has been taken from the queue here, so the flag is the only thing
            // that tells an outer Run to stop.
            terminated_ = true;
            break;
        }
        HandleMessage(m);
    }
}

// Only posts the request: Terminated stays false until a loop takes it, and the caller runs on.
void TApplication::Terminate() { platform_.PostQuit(0); }

void TApplication::ShowMessage(const std::string& caption, const std::string& text) {
    // A counter, not a flag, because messages still arrive while a box is up and a handler may
    // open a second one. The catch takes the count back before passing the error on; otherwise
    // InModalBox would stay true and every later activation would be ignored.
    ++modalBoxes_;
    try {
        platform_.ShowMessage(caption, text);
    } catch (...) {
        --modalBoxes_;
        throw;
    }
    --modalBoxes_;
}

void TApplication::ShowErrorBox(const std::string& caption, const std::string& text) {
    ++modalBoxes_;
    try {
        platform_.ShowErrorBox(caption, text);
    } catch (...) {
        --modalBoxes_;
        throw;
    }
    --modalBoxes_;
}

void TApplication::HandleException(const std::exception& e) {
    std::string text = e.what();
    // "Disk full" is shown as "Disk full."; a text that already ends in a full stop, or is empty,
    // is left alone.
    if (!text.empty() && text.back() != '.') text += '.';
    ShowErrorBox(Title(), text);
}

void TApplication::HandleExceptionOnce(const std::exception& e) {
    for (const auto& r : reported_)
        if (r == e.what()) return;
    // Recorded before the box opens, so the same fault raised again while the box is up does not
    // open another.
    reported_.push_back(e.what());
    HandleException(e);
}

void TApplication::ExitNow() {
    // Must come first: ExitProcess ends the program at once, without unwinding the stack or
    // destroying the forms. An unset path is skipped.
    if (ExitPath) ExitPath();
    platform_.ExitProcess(0);
    std::abort();  // a backend's ExitProcess never comes back
}

}  // namespace kes
