// Forms.h - top-level windows built from a stored design, and the application object.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/platform.h"
#include "toolkit/Controls.h"

namespace kes {

enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                       poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

class TCustomForm : public TWinControl {
    KES_CLASS(TCustomForm)
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    // Builds the form: design, restore, then OnCreate. Called once by CreateForm.
    virtual void Create();

    // The design this form is built from (text in the toolkit's design format).
    virtual std::string DesignText() const = 0;

    void SetVisible(bool v) override;
    // Visible, in front and with the keyboard; one already shown comes to the front and
    // becomes active again.
    void Show();
    // What a close asked for by the system does: the form hides through its own hide path.
    virtual void Close() { Hide(); }
    void SetCaption(const std::string& v) override;
    void SetColor(int32_t v) override;
    int32_t ClientWidth() const override { return clientWidth_; }
    int32_t ClientHeight() const override { return clientHeight_; }
    void SetFormClientWidth(int32_t v);
    void SetFormClientHeight(int32_t v);
    plat::Point ClientOrigin() const override;

    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s);
    // The window's state below is held here and mirrored by the window.
    TFormStyle FormStyle() const { return formStyle_; }
    // Always passed on: writing fsStayOnTop again brings the window to the top of its layer.
    void SetFormStyle(TFormStyle s);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle s);
    int32_t BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(int32_t v);
    // False takes the title bar off while the border stays as BorderStyle says.
    bool TitleBar() const { return titleBar_; }
    void SetTitleBar(bool on);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    bool OldCreateOrder() const { return oldCreateOrder_; }
    void SetOldCreateOrder(bool v) { oldCreateOrder_ = v; }
    std::string IconName() const { return iconName_; }
    void SetIconName(const std::string& v) { iconName_ = v; }

    // The window; made on first use.
    plat::WindowPeer& Window();
    bool HandleAllocated() const override { return window_ != nullptr; }
    void HandleNeeded() override { Window(); }
    uint64_t Handle() { return Window().Handle(); }
    uint64_t ContainerHandle() const override { return window_ ? window_->Handle() : 0; }
    void Repaint();

    // The designs' pixels per inch, and the monitor scaling the form is laid out for now.
    static constexpr int32_t kDesignPixelsPerInch = 96;
    int32_t PixelsPerInch() const { return pixelsPerInch_; }
    // Lays the form out again for a monitor of this many pixels per inch: client size,
    // limits, fonts and every control; the form's corner stays.
    void ScaleForPPI(int32_t ppi);
    void ChangeScale(int32_t m, int32_t d) override;

    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* c);
    void ForgetActiveControl() { activeControl_ = nullptr; }  // it is being destroyed: no exit is raised
    // A control was shown, hidden, enabled or disabled: when the control with the focus can
    // take it no more (hidden, disabled, covered by a sibling just shown), the form's own
    // window takes the keyboard, so keys never act on a control out of the user's reach.
    void KeepFocusInReach();
    // The tab stop after (or before) `current` in tab order, wrapping; null: none. From a
    // control that is no tab stop (or null), the walk starts at its place (or the ends).
    TWinControl* FindNextControl(TWinControl* current, bool forward) const;
    // Tab and Shift+Tab: the focus moves from the control that has it to the next tab
    // stop. False when there is none to move to.
    bool SelectNext(bool forward);

    const TMethodEntry* MethodAddress(const std::string& name) const override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnHide;
    TNotifyEvent OnShow;
    TKeyEvent OnKeyUp;

    // What the window reports of the mouse, routed to the control under it or holding
    // the capture; client coordinates.
    void WindowMouseDown(int button, plat::Point p, plat::Modifiers held, bool doubleClick);
    void WindowMouseUp(int button, plat::Point p);
    void WindowMouseMove(plat::Point p, plat::Modifiers held);
    // Draws the controls without a window of their own that lie in this part of the client area.
    void PaintControls(const plat::Rect& dirty);

    // Session end: true agrees. Forms answer yes unless they say otherwise.
    virtual bool QueryEndSession() { return true; }

protected:
    // Published methods and fields: a form lists its handlers and component fields
    // (KES_PUBLISHED_FIELD and KES_PUBLISHED_HANDLER below spell each name once).
    void PublishMethod(TMethodEntry m) { methods_.push_back(std::move(m)); }
    template <class C>
    void PublishField(const std::string& name, C** field) {
        fields_.push_back({name, [field](TComponent* c) {
                               *field = dynamic_cast<C*>(c);
                               return *field != nullptr;
                           }});
    }
    template <class F>
    void PublishHandler(const std::string& name, F* form, void (F::*m)(TObject*)) {
        PublishMethod({name, [form, m](TObject* s) { (form->*m)(s); }, {}, {}});
    }
    template <class F>
    void PublishHandler(const std::string& name, F* form,
                        void (F::*m)(TObject*, TMouseButton, TShiftState, int, int)) {
        PublishMethod({name, {},
                       [form, m](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                           (form->*m)(s, b, sh, x, y);
                       },
                       {}});
    }
    template <class F>
    void PublishHandler(const std::string& name, F* form,
                        void (F::*m)(TObject*, uint16_t&, TShiftState)) {
        PublishMethod({name, {}, {}, [form, m](TObject* s, uint16_t& k, TShiftState sh) {
                           (form->*m)(s, k, sh);
                       }});
    }
    // Reads the design: creates the components, applies their stored values, binds fields
    // and events, then calls Loaded on each.
    void ReadDesign();
    virtual void DoCreate();
    void BoundsChanged() override;
    virtual void DoShow();
    virtual void DoHide();
    virtual void Activated();
    virtual void EndSession();
    // The frame the window has for the form's border style, icons and title bar.
    plat::WindowFrame Frame() const;

private:
    friend class TDesignReader;
    bool BindField(const std::string& name, TComponent* c);
    void CreateChildPeers(TWinControl* parent);
    plat::WindowDesc MakeWindowDesc() const;
    plat::FrameInsets FrameInsets() const;
    void FrameChanged();
    void UpdateClientSize();

    std::unique_ptr<plat::WindowPeer> window_;
    std::vector<TMethodEntry> methods_;
    struct Field {
        std::string name;
        std::function<bool(TComponent*)> bind;
    };
    std::vector<Field> fields_;
    int32_t clientWidth_ = 0;
    int32_t clientHeight_ = 0;
    TPosition position_ = TPosition::poDesigned;
    TWindowState windowState_ = TWindowState::wsNormal;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    int32_t borderIcons_ = 7;
    bool titleBar_ = true;
    bool keyPreview_ = false;
    bool oldCreateOrder_ = false;
    bool shownOnce_ = false;
    std::string iconName_;
    TWinControl* activeControl_ = nullptr;
    int32_t pixelsPerInch_ = kDesignPixelsPerInch;
};

// A form's list of published fields and handlers, each name written once:
//   #define TFORM1_FIELDS(X) X(TCheckBox, CheckBox1) X(TEdit, Edit1) ...
//   TFORM1_FIELDS(KES_FIELD_DECLARATION)           in the class
//   TFORM1_FIELDS(KES_PUBLISHED_FIELD)             in the constructor
//   #define TFORM1_HANDLERS(X) X(Notify, FormCreate) X(Mouse, RxTrayIcon1Click) ...
//   TFORM1_HANDLERS(KES_HANDLER_DECLARATION)       in the class
//   TFORM1_HANDLERS(KES_PUBLISHED_HANDLER)         in the constructor
#define KES_FIELD_DECLARATION(Type, Name) Type* Name = nullptr;
#define KES_PUBLISHED_FIELD(Type, Name) PublishField(#Name, &Name);
#define KES_HANDLER_DECLARATION(Kind, Name) void Name(KES_HANDLER_ARGS_##Kind);
#define KES_HANDLER_ARGS_Notify ::kes::TObject* sender
#define KES_HANDLER_ARGS_Mouse \
    ::kes::TObject* sender, ::kes::TMouseButton button, ::kes::TShiftState shift, int x, int y
#define KES_HANDLER_ARGS_Key ::kes::TObject* sender, uint16_t& key, ::kes::TShiftState shift
#define KES_PUBLISHED_HANDLER(Kind, Name) PublishHandler(#Name, this, &std::remove_pointer_t<decltype(this)>::Name);

class TApplication : public TComponent {
    KES_CLASS(TApplication)
public:
    explicit TApplication(plat::Platform& platform);
    ~TApplication() override;

    plat::Platform& Platform() { return platform_; }

    void Initialize() {}
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool v) { showMainForm_ = v; }

    // Creates a form, builds it, and makes the first one the main form.
    template <class F>
    F* CreateForm() {
        F* f = new F(this);
        AdoptForm(f);
        return f;
    }
    TCustomForm* MainForm() const { return mainForm_; }

    // The message loop; returns when the quit request is taken.
    void Run();
    // Handles every queued message without waiting.
    void ProcessMessages();
    // Posts the quit request.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The executable's file name without folder and extension, first letter kept,
    // the rest in lower case.
    std::string Title() const;
    std::string ExeName() const { return exeName_; }

    // Called for every message taken from the queue, before it is dispatched.
    std::function<void(plat::Message& msg, bool& handled)> OnMessage;

    // Runs an event handler the way the loop does: an error becomes the error box.
    template <class Fn>
    void Guard(Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            HandleException(e);
        }
    }
    void HandleException(const std::exception& e);
    // The program's own modal boxes. While one is up, a form coming back to the front is
    // not a new activation.
    void ShowMessage(const std::string& caption, const std::string& text);
    void ShowErrorBox(const std::string& caption, const std::string& text);
    bool InModalBox() const { return modalBoxes_ > 0; }
    // The same message is shown once per run (several windows may hit one fault).
    void HandleExceptionOnce(const std::exception& e);

    // The ordinary exit path, set by the program; ExitNow runs it and ends the process.
    std::function<void()> ExitPath;
    [[noreturn]] void ExitNow();

    // Destroys the forms, last created first.
    void DestroyForms();

    // Mouse routing for controls without a window of their own.
    TControl* CaptureControl() const { return captureControl_; }
    void SetCaptureControl(TControl* c);
    // The control under a screen point: a control without a window that lies there (the
    // disabled too when allowDisabled), else the windowed control itself; null when the
    // point is over none of this program's windows.
    TControl* FindDragTarget(plat::Point screen, bool allowDisabled);
    // What the loop does whenever the queue is empty: tells the controls that the mouse
    // entered or left them.
    void Idle();
    // A form is shown or a control follows the mouse: only then does Idle have work.
    bool WatchesMouse() const;
    // A control is going away: it is no longer the capturing or the hovered one.
    void ControlGone(TControl* c);

private:
    void AdoptForm(TCustomForm* f);
    void HandleMessage(plat::Message& m);

    plat::Platform& platform_;
    bool showMainForm_ = true;
    bool terminated_ = false;
    TCustomForm* mainForm_ = nullptr;
    std::string exeName_;
    std::vector<std::string> reported_;
    int modalBoxes_ = 0;
    TControl* captureControl_ = nullptr;
    TControl* mouseControl_ = nullptr;
};

// Builds the default title from an executable path.
std::string TitleFromExeName(const std::string& exePath);

}  // namespace kes
