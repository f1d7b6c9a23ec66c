// SimProgram.h - runs the whole program on the simulated platform for tests.
#pragma once

#include <memory>
#include <string>

#include "app/Program.h"
#include "app/Unit1.h"
#include "controls/fisHotKey.h"
#include "controls/umEdit.h"
#include "platform/sim/SimSystem.h"
#include "resources/Pictures.h"
#include "shade/TransparentUnit1.h"
#include "toolkit/Forms.h"

namespace kes::test {

inline const std::string kExe = "C:\\Program Files\\Kestrune\\Kestrune.exe";
inline const std::string kIni = "C:\\Program Files\\Kestrune\\Kestrune.ini";

// One program instance: started, its queue handled, ended through its exit path.
struct SimProgram {
    explicit SimProgram(sim::SimSystem& system, const std::string& exe = kExe) : sys(system) {
        proc = sys.NewProcess(exe);
        program = std::make_unique<app::Program>(*proc);
        proc->SetProcessMessages([this] {
            TApplication& app = program->Application();
            app.ProcessMessages();
            if (!app.Terminated()) app.Idle();  // what the loop does once the queue is empty
        });
        program->Start();
        proc->ProcessMessages();
    }
    ~SimProgram() { End(); }

    // What the executable does after its loop: the exit path.
    void End() {
        if (program && !proc->Exited()) program->Finish();
    }

    app::TForm1& f() { return *program->Form1(); }
    app::TTransForm1& shade() { return *program->TransForm1(); }
    app::RunState& state() { return f().State; }
    TApplication& app() { return program->Application(); }
    bool Terminated() { return app().Terminated(); }

    // The picture the tray shows now.
    const plat::Picture& Tray() { return proc->TrayIcon(0); }
    void ChooseMenu(const std::string& caption) { proc->RightClickTray(caption); }

    sim::SimSystem& sys;
    std::unique_ptr<sim::SimProcess> proc;
    std::unique_ptr<app::Program> program;
};

inline constexpr plat::Modifiers kShift = plat::Modifiers::Shift;

}  // namespace kes::test
