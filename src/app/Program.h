// Program.h - the program body: start-up, the message loop and the one exit path.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kes {
class TApplication;
}

namespace kes::app {

class TForm1;
class TTransForm1;

class Program {
public:
    explicit Program(plat::Platform& platform);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Initialize, hide the main form, create the preferences window then the Shade window.
    void Start();
    // The message loop; returns when the quit request is taken.
    void Run();
    // The exit path: destroys the windows (Shade window first, each saving its state),
    // which removes the tray icon and releases the hotkeys. Safe to call twice.
    void Finish();

    TApplication& Application() { return *application_; }
    // The two windows, from Start until Finish.
    TForm1* Form1() const { return form1_; }
    TTransForm1* TransForm1() const { return transForm1_; }
    bool Finished() const { return finished_; }

private:
    // A request from outside: what its tray menu item or the activation hotkey runs.
    void RunRequest(plat::Request r);

    std::unique_ptr<TApplication> application_;
    TForm1* form1_ = nullptr;
    TTransForm1* transForm1_ = nullptr;
    bool finished_ = false;
};

// Start, Run, Finish: the whole program on the given platform.
int KestruneMain(plat::Platform& platform);

}  // namespace kes::app
