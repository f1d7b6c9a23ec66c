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
    // Handles every queued message without waiting (the simulated platform drives time).
    void Pump();
    // The exit path: destroys the windows (Shade window first, each saving its state),
    // which removes the tray icon and releases the hotkeys. Safe to call twice.
    void Finish();

    TApplication& Application() { return *application_; }
    TForm1* Form1() const;
    TTransForm1* TransForm1() const;
    bool Finished() const { return finished_; }

private:
    plat::Platform& platform_;
    std::unique_ptr<TApplication> application_;
    bool finished_ = false;
};

// Start, Run, Finish: what the executable's entry point calls.
int KestruneMain(plat::Platform& platform);

}  // namespace kes::app
