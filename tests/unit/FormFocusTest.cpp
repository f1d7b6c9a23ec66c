// FormFocusTest.cpp - the form's focused control when controls go away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimApp.h"

using namespace kes;
using namespace kes::test;

namespace {

struct Focusable : TWinControl {
    std::vector<std::string>* log;
    Focusable(TComponent* owner, std::vector<std::string>* l) : TWinControl(owner), log(l) {}
    void DoEnter() override { log->push_back(Name() + " enter"); }
    void DoExit() override { log->push_back(Name() + " exit"); }
};

}  // namespace

// A backend may move the focus while a control's peer goes (a native hide does): the form must not call the
// control that is going as the one leaving, neither while it is destroyed nor after.
TEST(FormFocus, ADestroyedControlIsNoLongerTheFocusedOne) {
    SimApp a;
    std::vector<std::string> log;
    auto* form = a.app.CreateForm<TTestForm>();
    auto place = [&](const char* name) {
        auto* c = new Focusable(form, &log);
        c->SetName(name);
        c->SetParent(form);
        return c;
    };
    Focusable* A = place("A");
    Focusable* B = place("B");
    A->SetFocus();
    delete A;
    EXPECT_EQ(form->ActiveControl(), nullptr);
    B->SetFocus();
    EXPECT_EQ(form->ActiveControl(), B);
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "B enter"}));
}
