// HotKeyTest.cpp - the global hotkey component: registration rules and its event.
#include <gtest/gtest.h>

#include "SimApp.h"
#include "controls/fisHotKey.h"

using namespace kes;

namespace {

struct HotKeyFixture : ::testing::Test, test::SimApp {
    TComponent* owner = new TComponent(&app);

    // A component as a design makes it: stored key applied while loading, then Loaded.
    TfisHotKey* Loaded(TShortCut key) {
        auto* hk = new TfisHotKey(owner);
        hk->BeginLoading();
        hk->SetKey(key);
        hk->Loaded();
        return hk;
    }
    size_t Calls() const { return sys.hotkeyCalls.size(); }
    const sim::SimSystem::HotKeyCall& Last() const { return sys.hotkeyCalls.back(); }
};

}  // namespace

TEST_F(HotKeyFixture, ShortcutBitsBecomeModifiersAndTheLowByteTheKey) {
    const struct {
        TShortCut key;
        plat::Modifiers mods;
        uint8_t vk;
    } cases[] = {
        {plat::key::F(4), {}, plat::key::F(4)},
        {0x2000 | plat::key::kDelete, plat::Modifiers::Shift, plat::key::kDelete},
        {0x4000 | 0x8000 | plat::key::F(4), plat::Modifiers::Ctrl | plat::Modifiers::Alt, plat::key::F(4)},
        {0x0100 | 'A', {}, 'A'},  // a code above 255 passes its low byte
        {0, {}, 0},                 // key 0 registers "no key" like any other
    };
    for (const auto& c : cases) {
        TfisHotKey* hk = Loaded(c.key);
        ASSERT_GE(Calls(), 1u);
        EXPECT_TRUE(Last().registering);
        EXPECT_EQ(Last().mods, c.mods) << c.key;
        EXPECT_EQ(Last().vk, c.vk) << c.key;
        EXPECT_TRUE(hk->Registered());
        delete hk;
    }
}

TEST_F(HotKeyFixture, StoredKeyRegistersWhileLoadingAndLoadedDoesNotRepeatIt) {
    TfisHotKey* hk = Loaded(plat::key::F(4));
    EXPECT_EQ(Calls(), 1u);  // one registration: the key writer's; Loaded found it done
    EXPECT_TRUE(hk->Registered());
}

TEST_F(HotKeyFixture, ChangingTheKeyReregistersAndTheSameKeyDoesNothing) {
    TfisHotKey* hk = Loaded(0x2000 | plat::key::kDelete);
    size_t before = Calls();
    hk->SetKey(0x2000 | plat::key::kDelete);
    EXPECT_EQ(Calls(), before);
    hk->SetKey(0);  // unregister Shift+Del, then register key 0
    ASSERT_EQ(Calls(), before + 2);
    EXPECT_FALSE(sys.hotkeyCalls[before].registering);
    EXPECT_EQ(sys.hotkeyCalls[before].vk, plat::key::kDelete);
    EXPECT_TRUE(Last().registering);
    EXPECT_EQ(Last().vk, 0);
}

TEST_F(HotKeyFixture, RefusedKeyStaysQuietlyUnregisteredUntilAnotherAttempt) {
    sys.ReserveHotKey({}, plat::key::F(9));  // F9 belongs to another program
    TfisHotKey* hk = Loaded(plat::key::F(4));
    hk->SetKey(plat::key::F(9));
    EXPECT_FALSE(hk->Registered());
    EXPECT_FALSE(Last().result);
    size_t before = Calls();
    hk->SetKey(plat::key::F(9));  // same value: no retry, even after a failure
    EXPECT_EQ(Calls(), before);
    hk->SetEnabled(true);  // not registered: tries again
    EXPECT_EQ(Calls(), before + 1);
    EXPECT_TRUE(sys.boxes.empty());
}

TEST_F(HotKeyFixture, EnabledControlsRegistration) {
    TfisHotKey* hk = Loaded(plat::key::F(4));
    size_t before = Calls();
    hk->SetEnabled(true);  // registered already: no system call
    EXPECT_EQ(Calls(), before);
    hk->SetEnabled(false);
    EXPECT_FALSE(hk->Registered());
    EXPECT_FALSE(sys.HotKeyRegistered({}, plat::key::F(4)));
    hk->SetKey(plat::key::F(5));  // disabled: stored only
    EXPECT_FALSE(hk->Registered());
    hk->SetEnabled(true);
    EXPECT_TRUE(sys.HotKeyRegistered({}, plat::key::F(5)));
}

TEST_F(HotKeyFixture, PressRaisesTheEventWithTheComponentAsSender) {
    TfisHotKey* hk = Loaded(plat::key::F(4));
    TObject* sender = nullptr;
    int count = 0;
    hk->OnHotKey = [&](TObject* s) {
        sender = s;
        ++count;
    };
    EXPECT_TRUE(sys.PressHotKey({}, plat::key::F(4)));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(sender, hk);
    hk->OnHotKey = nullptr;
    EXPECT_TRUE(sys.PressHotKey({}, plat::key::F(4)));  // unassigned: nothing, and nothing breaks
}

TEST_F(HotKeyFixture, DestroyingARegisteredComponentReleasesItsKey) {
    TfisHotKey* hk = Loaded(plat::key::F(4));
    delete hk;
    EXPECT_FALSE(sys.HotKeyRegistered({}, plat::key::F(4)));
    EXPECT_FALSE(Last().registering);
    EXPECT_FALSE(sys.PressHotKey({}, plat::key::F(4)));
}
