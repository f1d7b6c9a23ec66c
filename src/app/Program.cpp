// Program.cpp - the program body: start-up, the message loop and the one exit path.
#include "app/Program.h"

#include "app/Unit1.h"
#include "controls/fisHotKey.h"
#include "toolkit/Menus.h"
#include "persist/PersistentForm.h"
#include "resources/Pictures.h"
#include "shade/TransparentUnit1.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

namespace kes::app {

namespace {
void RegisterClassesOnce() {
    static const bool done = [] {
        res::RegisterPictures();
        RegisterStandardClasses();
        RegisterUnit1Classes();
        RegisterShadeClasses();
        return true;
    }();
    (void)done;
}
}  // namespace

Program::Program(plat::Platform& platform)
    : application_(std::make_unique<TApplication>(platform)) {
    RegisterClassesOnce();
}

Program::~Program() { Finish(); }

void Program::Start() {
    TApplication& app = *application_;
    app.ExitPath = [this] { Finish(); };
    app.Initialize();
    app.SetShowMainForm(false);
    form1_ = app.CreateForm<TForm1>();
    transForm1_ = app.CreateForm<TTransForm1>();
    form1_->ShowShade = [this] { transForm1_->Show(); };
    app.Platform().SetRequestHandler([this](plat::Request r) { RunRequest(r); });
}

void Program::RunRequest(plat::Request r) {
    if (finished_) return;
    TForm1& f = *form1_;
    application_->Guard([&] {
        switch (r) {
            case plat::Request::Prefs: f.Prefs1->Click(); break;
            case plat::Request::Standby: f.Standby1->Click(); break;
            case plat::Request::LockOut: f.Lockon1->Click(); break;
            case plat::Request::Quit: f.Quit1->Click(); break;
            case plat::Request::SaverNow:
                if (f.fisHotKey1->OnHotKey) f.fisHotKey1->OnHotKey(f.fisHotKey1);
                break;
        }
    });
}

void Program::Run() { application_->Run(); }

void Program::Finish() {
    if (finished_) return;
    finished_ = true;
    application_->OnMessage = nullptr;
    // Both windows' state in one write, before they are destroyed.
    SavePersistentForms(*application_);
    application_->DestroyForms();
    form1_ = nullptr;
    transForm1_ = nullptr;
}

int KestruneMain(plat::Platform& platform) {
    Program program(platform);
    program.Start();
    program.Run();
    program.Finish();
    return 0;
}

}  // namespace kes::app
