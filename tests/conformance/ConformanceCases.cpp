// ConformanceCases.cpp - the cases every backend must pass, and the plain-text runner.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Conformance.h"
#include "platform/canvas.h"

namespace kes::conformance {

namespace {

using plat::Platform;
using plat::Point;
using plat::Rect;

// ---- timers ----

void TimerTicksUntilStopped(Platform& p, Host& h, Reporter& r) {
    // The counters are declared before the timers that capture them by reference, so they outlive
    // the peers.
    int fast = 0, slow = 0;
    auto t1 = p.CreateTimer([&] { ++fast; });
    auto t2 = p.CreateTimer([&] { ++slow; });
    t1->Start(30);
    t2->Start(5000);
    // Three ticks need about 90 ms; the 3000 ms limit leaves room for a slow machine yet stays
    // below the slow timer's 5000, which therefore must not have ticked by the next check.
    KES_EXPECT(r, PumpUntil(p, h, 3000, [&] { return fast >= 3; }));
    KES_EXPECT(r, slow == 0);
    t1->Stop();
    const int atStop = fast;
    // Time enough for six more ticks of 30 ms, had the stop not taken effect.
    Pump(p, h, 200);
    KES_EXPECT(r, fast == atStop);
}

// Two timers fall due while nobody takes messages; the first tick handled stops both, so the
// other's tick, waiting by then, must never arrive.
void TimerQueuedTickDroppedAfterStop(Platform& p, Host& h, Reporter& r) {
    int ticks = 0;
    std::unique_ptr<plat::TimerPeer> a, b;
    // Captures the two pointers by reference while they are still empty; they are filled before
    // any message is dispatched, so the handler finds both timers. Whichever ticks first also
    // stops itself from inside its own handler.
    auto stopBoth = [&] {
        ++ticks;
        a->Stop();
        b->Stop();
    };
    a = p.CreateTimer(stopBoth);
    b = p.CreateTimer(stopBoth);
    a->Start(20);
    b->Start(20);
    // Sleep instead of Pump: both 20 ms periods must run out with no message taken, or the first
    // handler would stop the other timer before its tick was due.
    h.Sleep(100);
    Pump(p, h, 300);
    KES_EXPECT(r, ticks == 1);
}

// Starting a running timer must discard the time already elapsed. Started at 0 and again at about
// 180 ms, it should tick near 480; a timer that kept its old schedule would tick near 300 and miss
// the 430 limit.
void TimerRestartBeginsAnew(Platform& p, Host& h, Reporter& r) {
    int ticks = 0;
    int64_t first = 0;
    auto t = p.CreateTimer([&] {
        // Only the first tick is timed; the timer goes on repeating while the loop is pumped.
        if (ticks++ == 0) first = h.NowMs();
    });
    const int64_t begin = h.NowMs();
    t->Start(300);
    Pump(p, h, 180);
    KES_EXPECT(r, ticks == 0);
    t->Start(300);
    KES_EXPECT(r, PumpUntil(p, h, 3000, [&] { return ticks > 0; }));
    KES_EXPECT(r, first - begin >= 430);  // 480 less the system timer's granularity
}

// A handler may delete the peer that is calling it. The backend must therefore not touch the peer,
// or the stored handler, after the call in a way that needs them alive.
void TimerHandlerDestroysItsTimer(Platform& p, Host& h, Reporter& r) {
    std::unique_ptr<plat::TimerPeer> self;
    int ticks = 0;
    self = p.CreateTimer([&] {
        ++ticks;
        self.reset();
    });
    self->Start(20);
    // Runs on for about ten periods, so a tick still queued for the destroyed timer would show up
    // as a second count or a crash.
    Pump(p, h, 200);
    KES_EXPECT(r, ticks == 1);
    KES_EXPECT(r, !self);
}

// ---- hotkeys and the single-instance mutex ----

void HotKeyHeldElsewhereRefused(Platform& p, Host&, Reporter& r) {
    // The two receivers stand for two rivals for one combination. Each holds at most one key at a
    // time, which the later steps depend on.
    auto hk1 = p.CreateHotKeyReceiver([] {});
    auto hk2 = p.CreateHotKeyReceiver([] {});
    const plat::Modifiers mods = plat::Modifiers::Ctrl | plat::Modifiers::Alt | plat::Modifiers::Shift;
    const uint8_t f9 = plat::key::F(9), f10 = plat::key::F(10);
    KES_EXPECT(r, hk1->Register(mods, f9));
    KES_EXPECT(r, !hk2->Register(mods, f9));
    // The refusal just before must leave the receiver usable: it can still take another key.
    KES_EXPECT(r, hk2->Register(mods, f10));
    hk1->Unregister();
    KES_EXPECT(r, hk2->Register(mods, f9));   // moves to the freed key...
    KES_EXPECT(r, hk1->Register(mods, f10));  // ...giving its old one up
    hk2.reset();                              // destruction releases the key
    auto hk3 = p.CreateHotKeyReceiver([] {});
    KES_EXPECT(r, hk3->Register(mods, f9));
}

// The press comes through the loop to its own receiver alone, whose handler may destroy it.
void HotKeyPressReachesItsReceiver(Platform& p, Host& h, Reporter& r) {
    const plat::Modifiers mods = plat::Modifiers::Ctrl | plat::Modifiers::Shift;
    const uint8_t f9 = plat::key::F(9), f10 = plat::key::F(10);
    int fired = 0, others = 0;
    std::unique_ptr<plat::HotKeyPeer> self;
    self = p.CreateHotKeyReceiver([&] {
        ++fired;
        self.reset();
    });
    // Holds a different key with the same modifiers, so a backend that mixes up its receivers is
    // caught by the count in others.
    auto bystander = p.CreateHotKeyReceiver([&] { ++others; });
    KES_EXPECT(r, self->Register(mods, f9));
    KES_EXPECT(r, bystander->Register(mods, f10));
    Pump(p, h, 50);
    // Checks that failed before this point still count: the runner ranks a failure above a skip.
    if (!h.PressHotKey(mods, f9)) return r.Skip("this runner cannot press keys");
    KES_EXPECT(r, PumpUntil(p, h, 2000, [&] { return fired > 0; }));
    // Having seen one press is not enough. The loop runs on so that a repeated call, or one to the
    // bystander, has time to arrive.
    Pump(p, h, 100);
    KES_EXPECT(r, fired == 1 && others == 0);
    KES_EXPECT(r, !self);
    auto next = p.CreateHotKeyReceiver([] {});
    KES_EXPECT(r, next->Register(mods, f9));  // given up with its receiver
}

// The name exists as long as some handle to it is open, whichever was created first.
// AlreadyExisted is each handle's answer from its own creation, so the order of creating and
// resetting here is what the case tests.
void MutexNameLivesWithItsHandles(Platform& p, Host&, Reporter& r) {
    const std::string name = "KestruneConformance";
    auto first = p.CreateMutex(name);
    auto second = p.CreateMutex(name);
    KES_EXPECT(r, first->Valid() && !first->AlreadyExisted());
    KES_EXPECT(r, second->Valid() && second->AlreadyExisted());
    // Creating the mutex did not take ownership, so the first wait succeeds; it is released again
    // before its handle goes.
    KES_EXPECT(r, first->Wait(100) == plat::WaitResult::Signaled);
    first->Release();
    first.reset();
    // Both handles have to go: with one still open the next creation would report that the name
    // already existed.
    second.reset();
    auto again = p.CreateMutex(name);
    KES_EXPECT(r, again->Valid() && !again->AlreadyExisted());
}

// ---- files ----

void FilesReplaceAndReadBack(Platform& p, Host& h, Reporter& r) {
    const std::string dir = h.ScratchFolder();
    if (dir.empty()) return r.Skip("no folder to write in");
    plat::FileSystem& fs = p.Files();
    const std::string file = dir + "Kestrune.ini";
    // A missing file reads as no value at all, which callers can tell from the empty file checked
    // further down.
    KES_EXPECT(r, !fs.ReadFile(file).has_value());
    KES_EXPECT(r, !fs.Exists(file));
    KES_EXPECT(r, fs.ReplaceFile(file, "[Form1]\r\nTop=10\r\n"));
    KES_EXPECT(r, fs.Exists(file));
    KES_EXPECT(r, fs.ReadFile(file) == std::string("[Form1]\r\nTop=10\r\n"));

    // Larger than one write, with every byte value: nothing translated or cut.
    std::string big(3 * 1024 * 1024 + 7, '\0');
    // 31 is odd, so any 256 bytes in a row hold every value once, including zero, CR, LF and 0x1A,
    // which a text-mode file could alter.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 31 % 256);
    KES_EXPECT(r, fs.ReplaceFile(file, big));
    KES_EXPECT(r, fs.ReadFile(file) == big);
    // Replacing 3 MB by nothing shows that the old content does not survive a shorter one.
    KES_EXPECT(r, fs.ReplaceFile(file, ""));
    auto empty = fs.ReadFile(file);
    KES_EXPECT(r, empty.has_value() && empty->empty());

    // The scratch folder's name ends in a separator; cutting that one character leaves the name of
    // the folder itself.
    KES_EXPECT(r, !fs.ReadFile(dir.substr(0, dir.size() - 1)).has_value());  // a folder is no file
    // Text that is not UTF-8 is read in the Western single-byte code page: the byte E9 is an e
    // with an acute accent, which UTF-8 writes as C3 A9.
    KES_EXPECT(r, fs.LegacyText("Caf\xE9") == "Caf\xC3\xA9");
}

void FilesReadOnlyTargetKept(Platform& p, Host& h, Reporter& r) {
    const std::string dir = h.ScratchFolder();
    if (dir.empty()) return r.Skip("no folder to write in");
    plat::FileSystem& fs = p.Files();
    const std::string file = dir + "ReadOnly.ini";
    KES_EXPECT(r, fs.ReplaceFile(file, "old"));
    if (!h.SetReadOnly(file, true)) return r.Skip("cannot make a file read-only here");
    // The refusal must come before the old content is harmed, since the next line reads it back in
    // full.
    KES_EXPECT(r, !fs.ReplaceFile(file, "new"));
    KES_EXPECT(r, fs.ReadFile(file) == std::string("old"));
    // The flag is taken off again so that it does not outlast the case and block later writes or
    // removal of the file.
    h.SetReadOnly(file, false);
}

// Saves that succeed and saves that are refused leave the file alone in its folder.
void FilesNothingLeftBeside(Platform& p, Host& h, Reporter& r) {
    const std::string dir = h.ScratchFolder();
    if (dir.empty()) return r.Skip("no folder to write in");
    // A subfolder of its own, because the final listing must hold exactly one name whatever else
    // lies in the scratch folder.
    const std::string sub = dir + "beside";
    if (!h.MakeFolder(sub)) return r.Skip("cannot make a folder here");
    if (!h.List(sub)) return r.Skip("this backend cannot list a folder");
    plat::FileSystem& fs = p.Files();
    // dir.back() is the system's separator, which the Host promises at the end of the folder name,
    // so no path syntax is fixed here.
    const std::string file = sub + dir.back() + "Kestrune.ini";
    KES_EXPECT(r, fs.ReplaceFile(file, "one"));
    KES_EXPECT(r, fs.ReplaceFile(file, "two"));
    // No skip when the flag cannot be set: the two successful saves are still worth checking for
    // leftovers.
    if (h.SetReadOnly(file, true)) {
        KES_EXPECT(r, !fs.ReplaceFile(file, "three"));
        h.SetReadOnly(file, false);
    }
    // List gives an optional, so a listing that fails now compares unequal and is reported.
    KES_EXPECT(r, h.List(sub) == std::vector<std::string>{"Kestrune.ini"});
}

// A save killed half-way leaves the temporary, here longer than what the next save writes:
// that save takes it over with nothing of its tail, and leaves nothing beside the file.
void FilesStaleTemporaryTakenOver(Platform& p, Host& h, Reporter& r) {
    const std::string dir = h.ScratchFolder();
    if (dir.empty()) return r.Skip("no folder to write in");
    const std::string sub = dir + "stale";
    if (!h.MakeFolder(sub)) return r.Skip("cannot make a folder here");
    plat::FileSystem& fs = p.Files();
    const std::string file = sub + dir.back() + "Kestrune.ini";
    const std::string saved = "[Form1]\r\nTop=2\r\n";
    // The leftover is planted through ReplaceFile under the name the backend uses for its
    // temporary, the file's name plus ".tmp". It begins with the 16 bytes to be saved and runs on
    // to 326, so a save that overwrote it without truncating would keep the right beginning and
    // betray itself only by its tail.
    KES_EXPECT(r, fs.ReplaceFile(file + ".tmp", saved + std::string(300, 'x') + "\r\nLeft=9\r\n"));
    KES_EXPECT(r, fs.ReplaceFile(file, saved));
    KES_EXPECT(r, fs.ReadFile(file) == saved);
    KES_EXPECT(r, !fs.Exists(file + ".tmp"));
    // Where folders cannot be listed, the Exists check above has to do.
    if (auto names = h.List(sub)) KES_EXPECT(r, *names == std::vector<std::string>{"Kestrune.ini"});
}

// Paths cross the interface as UTF-8 and must reach the file system unharmed.
void FilesUtf8Path(Platform& p, Host& h, Reporter& r) {
    const std::string dir = h.ScratchFolder();
    if (dir.empty()) return r.Skip("no folder to write in");
    // Cyrillic, CJK and an emoji: outside any single legacy code page.
    const std::string sub = dir + "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE6\x96\x87 \xF0\x9F\x98\x80";
    // A failure here, where the other file cases skip: making a folder with such a name is part of
    // what is tested.
    KES_EXPECT(r, h.MakeFolder(sub));
    const std::string file = sub + dir.back() + "Kestrune.ini";
    const std::string text = "[Form1]\r\nEdit1.Text=\xE2\x98\x85\r\n";
    KES_EXPECT(r, p.Files().ReplaceFile(file, text));
    KES_EXPECT(r, p.Files().Exists(file));
    KES_EXPECT(r, p.Files().ReadFile(file) == text);
    // Listing by the same path shows that the file landed in that folder and not under some
    // garbled name.
    if (auto names = h.List(sub)) KES_EXPECT(r, *names == std::vector<std::string>{"Kestrune.ini"});
}

// ---- windows and controls ----

plat::WindowDesc Form(const char* caption) {
    plat::WindowDesc d;
    d.caption = caption;
    // Left, top, right and bottom, not a size: this window is 400 wide and 300 high.
    d.bounds = {100, 100, 500, 400};
    d.color = plat::Rgb(224, 200, 120);
    return d;
}

// onBoundsChanged is for moves the system or the user makes. Were the program's own SetBounds
// reported as well, a handler that sets bounds could call itself in a circle.
void WindowOwnChangesNotReported(Platform& p, Host& h, Reporter& r) {
    int changes = 0, closes = 0;
    plat::WindowEvents ev;
    ev.onBoundsChanged = [&](Rect) { ++changes; };
    ev.onClose = [&] { ++closes; };
    const plat::WindowDesc desc = Form("Conformance window");
    auto w = p.CreateWindow(desc, ev);
    // Kept as a number, because the last check asks about the window after its peer is gone.
    const uint64_t handle = w->Handle();
    KES_EXPECT(r, p.IsWindow(handle));
    KES_EXPECT(r, !p.IsWindow(0));
    KES_EXPECT(r, !w->Visible());
    KES_EXPECT(r, w->Bounds() == desc.bounds);

    w->Show();
    Pump(p, h, 300);  // the system may place it as it maps it: reported or not, not counted
    KES_EXPECT(r, w->Visible());
    changes = 0;
    w->SetBounds({50, 60, 450, 360});
    w->SetCaption("Conformance window, moved");
    w->SetColor(plat::Rgb(0, 0, 128));
    // Notices may travel through the message queue, so the loop has to run before a count of zero
    // means anything.
    Pump(p, h, 300);
    KES_EXPECT(r, w->Bounds() == (Rect{50, 60, 450, 360}));
    KES_EXPECT(r, changes == 0);
    // ClientOrigin is in screen coordinates, as WindowFromPoint expects; 50 pixels in from it lies
    // well inside the client area, clear of frame and caption.
    const Point o = w->ClientOrigin();
    KES_EXPECT(r, p.WindowFromPoint({o.x + 50, o.y + 50}) == handle);

    w->Hide();
    Pump(p, h, 100);
    KES_EXPECT(r, !w->Visible());
    KES_EXPECT(r, w->Bounds() == (Rect{50, 60, 450, 360}));  // hidden, where it was
    // Hiding is not closing: onClose must stay silent through everything above.
    KES_EXPECT(r, closes == 0);
    w.reset();
    KES_EXPECT(r, !p.IsWindow(handle));
}

void OpacityFunctionAppliesToAWindow(Platform& p, Host& h, Reporter& r) {
    auto w = p.CreateWindow(Form("Conformance opacity"), {});
    w->Show();
    // Kept in a local until the end of the case, as the address taken from it is used by
    // SetWindowAlpha and must not outlive the library.
    auto library = p.LoadOpacityLibrary();
    if (!library) return r.Skip("no opacity library on this system");
    const uint64_t fn = library->OpacityFunction();
    KES_EXPECT(r, fn != 0);
    // On Windows an alpha value applies only to a window that has the layered style, so the style
    // goes on first and comes off last.
    p.SetLayeredStyle(w->Handle(), true);
    p.SetWindowAlpha(fn, w->Handle(), 229);
    Pump(p, h, 100);
    p.SetLayeredStyle(w->Handle(), false);
    // Only that the calls work and leave the window shown is checked, not how it looks.
    KES_EXPECT(r, w->Visible());
}

// onUserChange is for typing alone. If SetText raised it too, a control that writes its own text
// to its peer would take the echo for a user's edit.
void EditSetTextRaisesNoUserChange(Platform& p, Host& h, Reporter& r) {
    auto w = p.CreateWindow(Form("Conformance edit"), {});
    w->Show();
    std::vector<std::string> changes;
    plat::EditEvents ev;
    ev.onUserChange = [&](const std::string& t) { changes.push_back(t); };
    plat::EditDesc d;
    d.bounds = {10, 10, 130, 31};
    d.text = "0";
    auto e = p.CreateEdit(w->Handle(), d, ev);
    KES_EXPECT(r, e->Text() == "0");
    e->SetText("12");
    KES_EXPECT(r, e->Text() == "12");
    e->SetText("\xE2\x98\x85 7");  // UTF-8 both ways
    KES_EXPECT(r, e->Text() == "\xE2\x98\x85 7");
    e->SetText("1234");
    // A start and a length, not a start and an end: this selects "23" of "1234".
    e->SetSel(1, 2);
    KES_EXPECT(r, e->SelStart() == 1 && e->SelLength() == 2);
    e->SetUnfocusedAlignment(plat::TextAlign::Right);
    e->SetBounds({10, 40, 130, 61});
    Pump(p, h, 200);
    // Checked after pumping, so that changes reported late through the loop are caught along with
    // those raised inside the calls.
    KES_EXPECT(r, changes.empty());

    // Whether focusing by code reports an entry is the backend's own: only where the focus
    // went counts.
    e->Focus();
    // The keyboard may move only once messages are handled, hence a wait and not a single look.
    KES_EXPECT(r, PumpUntil(p, h, 2000, [&] { return p.FocusedWindow() == e->Handle(); }));
    KES_EXPECT(r, changes.empty());

    w.reset();  // the window takes its edit along; the peer copes
    e.reset();
}

void ControlChangesByCodeRaiseNoEvents(Platform& p, Host& h, Reporter& r) {
    using K = plat::ControlKind;
    auto w = p.CreateWindow(Form("Conformance controls"), {});
    w->Show();
    int events = 0;
    // One set of handlers serves the holder and every control, so an event from any of them lands
    // in the same counter.
    plat::ControlEvents ev;
    ev.onClick = [&] { ++events; };
    ev.onUserText = [&](const std::string&) { ++events; };
    ev.onUserSelect = [&](int) { ++events; };
    ev.onUserScroll = [&](int) { ++events; };
    ev.onMouseUp = [&](int, Point) { ++events; };
    plat::ControlDesc holderDesc;
    holderDesc.kind = K::Panel;
    holderDesc.bounds = {10, 150, 270, 330};
    auto holder = p.CreateControl(w->Handle(), holderDesc, ev);
    // Each of the seven kinds is made twice, directly on the window and inside a panel, as
    // notifications can take another route through a nested parent.
    for (uint64_t parent : {w->Handle(), holder->Handle()}) {
        for (K kind : {K::Label, K::Panel, K::CheckBox, K::RadioButton, K::ComboBox, K::ScrollBar, K::Button}) {
            // One description serves all kinds: a kind must put up with fields that mean nothing
            // to it, and below with calls that do not concern it.
            plat::ControlDesc d;
            d.kind = kind;
            d.bounds = {8, 40, 120, 61};
            d.text = "Caption";
            d.items = {"F1", "F2", "F4"};
            d.min = 3, d.max = 70, d.position = 10;
            auto c = p.CreateControl(parent, d, ev);
            KES_EXPECT(r, c->Handle() != 0);
            // "F2" is also one of the items, so a combo box that selects the matching entry must
            // still not report a selection.
            c->SetText("F2");
            c->SetChecked(true);
            c->SetItems({"F1", "F2", "F4", "F5"});
            // The position really changes, from 10 to 20; setting the same value would prove
            // nothing.
            c->SetScroll(3, 70, 20);
            c->SetBounds({9, 40, 121, 61});
            c->SetColor(plat::Rgb(1, 2, 3));
            c->SetFont({});
            c->SetEnabled(false);
            c->SetEnabled(true);
            c->SetVisible(false);
            c->SetVisible(true);
            c->SetChecked(false);
            Pump(p, h, 50);
            // The failed check reads the same for all fourteen rounds, so the kind is printed to
            // tell them apart.
            if (events != 0) std::printf("  control kind %d raised %d events\n", int(kind), events);
            KES_EXPECT(r, events == 0);
            // Cleared so that one kind's events are not charged to the next.
            events = 0;
        }
    }
}

// A window takes the keyboard back from its own control, and from no other window's.
void WindowTakesTheKeyboardFromItsControl(Platform& p, Host& h, Reporter& r) {
    auto w = p.CreateWindow(Form("Conformance focus"), {});
    w->Show();
    plat::ControlDesc d;
    d.kind = plat::ControlKind::ScrollBar;
    d.bounds = {8, 8, 200, 25};
    d.min = 3, d.max = 70, d.position = 10;
    auto slider = p.CreateControl(w->Handle(), d, {});
    slider->Focus();
    KES_EXPECT(r, PumpUntil(p, h, 2000, [&] { return p.FocusedWindow() == slider->Handle(); }));
    // The window has no focused control of its own afterwards: the focus rests on the window
    // handle itself.
    w->Focus();
    KES_EXPECT(r, PumpUntil(p, h, 2000, [&] { return p.FocusedWindow() == w->Handle(); }));
    w->Focus();  // has it already
    Pump(p, h, 50);
    KES_EXPECT(r, p.FocusedWindow() == w->Handle());

    auto other = p.CreateWindow(Form("Conformance focus 2"), {});
    other->Show();
    auto theirs = p.CreateControl(other->Handle(), d, {});
    theirs->Focus();
    // Without the keyboard in the second window the last check would have no meaning, so the case
    // is skipped.
    if (!PumpUntil(p, h, 2000, [&] { return p.FocusedWindow() == theirs->Handle(); }))
        return r.Skip("the second window never got the keyboard here");
    w->Focus();
    // That nothing happens cannot be waited for with a condition; the loop simply runs for a while
    // before the look.
    Pump(p, h, 100);
    KES_EXPECT(r, p.FocusedWindow() == theirs->Handle());
}

// Peers and windows go together, whichever goes first.
void ChildrenGoWithTheirWindow(Platform& p, Host& h, Reporter& r) {
    using K = plat::ControlKind;
    auto w = p.CreateWindow(Form("Conformance lifetime"), {});
    w->Show();
    plat::ControlDesc d;
    d.kind = K::Panel;
    d.bounds = {94, 10, 176, 32};
    auto outer = p.CreateControl(w->Handle(), d, {});
    // Bounds count from the parent's corner: the outer panel is 82 by 22, and this one sits inside
    // it with a small margin.
    d.bounds = {4, 3, 78, 19};
    auto inner = p.CreateControl(outer->Handle(), d, {});
    d.kind = K::Button;
    d.text = "Hide";
    d.flat = true;
    d.bounds = {0, 0, 74, 15};
    auto button = p.CreateControl(inner->Handle(), d, {});
    auto tip = p.CreateToolTip(button->Handle(), "Hides\r\nthe window");
    Pump(p, h, 100);
    outer.reset();  // takes the others' system objects; their peers cope
    // A call on a peer whose system object is already gone must be harmless, not only its
    // destruction.
    button->SetText("x");
    tip.reset();
    button.reset();
    inner.reset();
    d.kind = K::Label;
    d.bounds = {8, 30, 100, 43};
    // Made after the panel went, which also shows that the window outlived its child and still
    // takes new ones.
    auto label = p.CreateControl(w->Handle(), d, {});
    const uint64_t window = w->Handle();
    w.reset();
    label->SetVisible(false);
    label.reset();
    KES_EXPECT(r, !p.IsWindow(window));
}

void CanvasEdgesAndClipping(Platform& p, Host& h, Reporter& r) {
    auto w = p.CreateWindow(Form("Conformance canvas"), {});
    w->Show();
    // The window's first painting has to be over, or it could wipe out pixels drawn below before
    // they are read.
    Pump(p, h, 300);
    const plat::Color red = plat::Rgb(200, 0, 0), blue = plat::Rgb(0, 0, 200), green = plat::Rgb(0, 160, 0);
    {
        // The area is 30 by 20 pixels, and the canvas counts its points from the area's own
        // corner, not the window's.
        auto c = p.CreateCanvas(w->Handle(), {10, 10, 40, 30});
        if (!c) return r.Skip("no canvas on a window here");
        c->FillRect({0, 0, 5, 5}, red);
        KES_EXPECT(r, c->Pixel({4, 4}) == red);
        KES_EXPECT(r, c->Pixel({5, 4}) != red);  // right edge outside
        KES_EXPECT(r, c->Pixel({4, 5}) != red);  // bottom edge outside
        c->Line({0, 10}, {6, 10}, blue);
        KES_EXPECT(r, c->Pixel({5, 10}) == blue);
        KES_EXPECT(r, c->Pixel({6, 10}) != blue);  // the end point is left out
        const plat::Color key = plat::Rgb(255, 0, 255);
        // Rows from the top: key, green, then green, key. Copied from 2 by 2 to 4 by 4, each pixel
        // becomes a 2 by 2 block, so (10,0) and (13,3) fall on key blocks and (13,0) on a green
        // one.
        plat::Picture pic{2, 2, {key, green, green, key}, {}};
        c->CopyPicture({10, 0, 14, 4}, pic, {0, 0, 2, 2}, key, red);
        KES_EXPECT(r, c->Pixel({10, 0}) == red);  // key pixels take the fill
        KES_EXPECT(r, c->Pixel({13, 0}) == green);
        KES_EXPECT(r, c->Pixel({13, 3}) == red);
        plat::FontDesc f;
        f.name = "Arial";
        const Point size = c->TextExtent(f, "Adjust");
        // Loose limits, since the system may substitute another font and sizes differ between
        // systems.
        KES_EXPECT(r, size.x > 10 && size.y > 5);
        c->FillRect({-20, -20, 100, 100}, blue);  // clipped to the area
    }
    // Starts at the window's own corner, so points here are the first canvas's plus 10: its area
    // runs from (10,10) to (39,29), and the pixels just outside must have escaped the oversized
    // fill.
    auto whole = p.CreateCanvas(w->Handle(), {0, 0, 60, 60});
    KES_EXPECT(r, whole->Pixel({10, 10}) == blue);
    KES_EXPECT(r, whole->Pixel({39, 29}) == blue);
    KES_EXPECT(r, whole->Pixel({40, 29}) != blue);
    KES_EXPECT(r, whole->Pixel({9, 9}) != blue);
}

// ---- the rest of the system ----

void CursorAndScreen(Platform& p, Host&, Reporter& r) {
    const Point screen = p.ScreenSize();
    KES_EXPECT(r, screen.x > 0 && screen.y > 0);
    p.SetCursorPos({123, 45});
    // The position must come back exactly, in the same screen coordinates it was set in.
    KES_EXPECT(r, p.GetCursorPos() == (Point{123, 45}));
    KES_EXPECT(r, !p.ExeName().empty());
}

void QuitEndsTheLoop(Platform& p, Host&, Reporter& r) {
    int ticks = 0;
    auto t = p.CreateTimer([&] { ++ticks; });
    // Keeps ticks coming while the quit waits, so the loop must end although other messages go on
    // arriving. It also keeps GetMessage from blocking for good if the quit were lost; the limit
    // of 1000 then ends the loop and both checks fail.
    t->Start(10);
    p.PostQuit(3);
    plat::Message m;
    int taken = 0;
    while (p.GetMessage(m) && ++taken < 1000) p.DispatchMessage(m);
    // GetMessage returns false for the quit but still fills in the message, so its kind can be
    // read after the loop.
    KES_EXPECT(r, m.kind == plat::MessageKind::Quit);
    KES_EXPECT(r, taken < 1000);
}

}  // namespace

// The table is built on the first call and lives to the end of the program. Cases run in this
// order, and a new case function runs only once it has a row here.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"timer_ticks_until_stopped", TimerTicksUntilStopped},
        {"timer_queued_tick_dropped_after_stop", TimerQueuedTickDroppedAfterStop},
        {"timer_restart_begins_anew", TimerRestartBeginsAnew},
        {"timer_handler_destroys_its_timer", TimerHandlerDestroysItsTimer},
        {"hotkey_held_elsewhere_refused", HotKeyHeldElsewhereRefused},
        {"hotkey_press_reaches_its_receiver", HotKeyPressReachesItsReceiver},
        {"mutex_name_lives_with_its_handles", MutexNameLivesWithItsHandles},
        {"files_replace_and_read_back", FilesReplaceAndReadBack},
        {"files_read_only_target_kept", FilesReadOnlyTargetKept},
        {"files_nothing_left_beside", FilesNothingLeftBeside},
        {"files_stale_temporary_taken_over", FilesStaleTemporaryTakenOver},
        {"files_utf8_path", FilesUtf8Path},
        {"window_own_changes_not_reported", WindowOwnChangesNotReported},
        {"opacity_function_applies_to_a_window", OpacityFunctionAppliesToAWindow},
        {"edit_set_text_raises_no_user_change", EditSetTextRaisesNoUserChange},
        {"control_changes_by_code_raise_no_events", ControlChangesByCodeRaiseNoEvents},
        {"window_takes_the_keyboard_from_its_control", WindowTakesTheKeyboardFromItsControl},
        {"children_go_with_their_window", ChildrenGoWithTheirWindow},
        {"canvas_edges_and_clipping", CanvasEdgesAndClipping},
        {"cursor_and_screen", CursorAndScreen},
        {"quit_ends_the_loop", QuitEndsTheLoop},
    };
    return cases;
}

namespace {

// Collects the outcome of a single case. It keeps the name's pointer, not a copy, so the name must
// outlive it, as the literals in the table do.
class PrintingReporter final : public Reporter {
public:
    explicit PrintingReporter(const char* name) : name_(name) {}
    // Does not end the case: KES_EXPECT carries on, so one case can print several of these lines
    // yet count as one failure.
    void Fail(const std::string& what, const char* file, int line) override {
        std::string f = file;
        // Either kind of slash ends the folder part. With none, find_last_of gives npos, and npos
        // + 1 wraps to 0, which keeps the whole name.
        f = f.substr(f.find_last_of("/\\") + 1);
        std::printf("FAIL %s: %s:%d: %s\n", name_, f.c_str(), line, what.c_str());
        failed = true;
    }
    // Only takes note; the case itself leaves by returning this call.
    void Skip(const std::string& reason) override {
        std::printf("SKIP %s: %s\n", name_, reason.c_str());
        skipped = true;
    }
    bool failed = false;
    bool skipped = false;

private:
    const char* name_;
};

}  // namespace

int RunCases(const char* table, const std::vector<Case>& cases, Platform& p, Host& host) {
    int passed = 0, failed = 0, skipped = 0;
    for (const Case& c : cases) {
        PrintingReporter r(c.name);
        c.run(p, host, r);
        // A failure outranks a skip, so a case that failed a check and then skipped is not hidden
        // among the skipped.
        if (r.failed) ++failed;
        else if (r.skipped) ++skipped;
        else {
            ++passed;
            // Printed for a pass alone; the other two outcomes have already printed their lines
            // through the reporter.
            std::printf("ok   %s\n", c.name);
        }
        // Flushed after each case, so that if a later one crashes or hangs, the results so far are
        // already out.
        std::fflush(stdout);
    }
    std::printf("%s: %d passed, %d failed, %d skipped\n", table, passed, failed, skipped);
    std::fflush(stdout);
    // Skips are left out: 0 means that nothing failed, not that everything ran.
    return failed;
}

int RunAll(Platform& p, Host& host) { return RunCases("conformance", Cases(), p, host); }

}  // namespace kes::conformance
