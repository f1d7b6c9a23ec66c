// Program.cpp - the program body: start-up, the message loop and the one exit path.
#include "app/Program.h"

#include "app/Unit1.h"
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
    : platform_(platform), application_(std::make_unique<TApplication>(platform)) {
    RegisterClassesOnce();
}

Program::~Program() { Finish(); }

void Program::Start() {
    TApplication& app = *application_;
    app.ExitPath = [this] { Finish(); };
    app.Initialize();
    app.SetShowMainForm(false);
    TForm1* form1 = app.CreateForm<TForm1>();
    TTransForm1* shade = app.CreateForm<TTransForm1>();
    form1->ShowShade = [shade] { shade->Show(); };
}

void Program::Run() { application_->Run(); }

void Program::Pump() {
    application_->ProcessMessages();
    if (!application_->Terminated()) application_->Idle();
}

void Program::Finish() {
    if (finished_) return;
    finished_ = true;
    application_->OnMessage = nullptr;
    // Both windows' state in one write, before they are destroyed.
    SavePersistentForms(*application_);
    application_->DestroyForms();
}

TForm1* Program::Form1() const {
    return application_->ComponentCount() > 0 ? dynamic_cast<TForm1*>(application_->Components(0))
                                              : nullptr;
}

TTransForm1* Program::TransForm1() const {
    return application_->ComponentCount() > 1
               ? dynamic_cast<TTransForm1*>(application_->Components(1))
               : nullptr;
}

int KestruneMain(plat::Platform& platform) {
    Program program(platform);
    program.Start();
    program.Run();
    program.Finish();
    return 0;
}

}  // namespace kes::app
