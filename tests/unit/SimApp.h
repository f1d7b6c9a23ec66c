// SimApp.h - an application on the simulated platform, and a bare form built from a given
// design, for tests of single components.
#pragma once

#include <memory>
#include <string>

#include "platform/sim/SimSystem.h"
#include "toolkit/Forms.h"

namespace kes::test {

struct SimApp {
    sim::SimSystem sys;
    std::unique_ptr<sim::SimProcess> proc = sys.NewProcess();
    TApplication app{*proc};
    SimApp() {
        proc->SetProcessMessages([this] {
            app.ProcessMessages();
            app.Idle();  // what the loop does once the queue is empty
        });
    }
};

class TTestForm : public TCustomForm {
public:
    explicit TTestForm(TComponent* owner, std::string design = "object F: TTestForm\nend")
        : TCustomForm(owner), design_(std::move(design)) {}
    std::string DesignText() const override { return design_; }
    using TCustomForm::PublishMethod;

private:
    std::string design_;
};

}  // namespace kes::test
