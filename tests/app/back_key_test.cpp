// The Back key (Escape on a keyboard, the phone's back key) on every screen: it does what that
// screen's back or close control does, the topmost one first, so a panel or a stand-in's sheet
// answers before the screen beneath it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "credits/store.h"
#include "platform/phone/purchasing_stand_in.h"
#include "play_fixture.h"

namespace apptest {
namespace {

class BackKey : public PlayRun {
protected:
    platform::GameObject* overlayObject(const std::string& name) {
        auto* layer = d().find("PhoneOverlay");
        return layer ? layer->findDeep(name) : nullptr;
    }
    // Waits up to one virtual second, since a screen change may need some frames; returns at once
    // if the screen is already open.
    bool onScreen(const std::string& screen) {
        return runFor(1.0, [&] { return d().screen() == screen; });
    }
};

// Each case boots its own run, brings up one screen or panel, presses a single key and checks the
// result. Both key names, "Escape" and "AC Back", occur among the cases.
TEST_F(BackKey, DoesWhatEachScreensBackOrCloseControlDoes) {
    struct Case {
        const char* name;
        const char* key;
        std::function<void()> open;    // reaches the screen or panel, ready for the key
        std::function<void()> expect;  // what the screen's back control would have done
    };
    const Case cases[] = {
        {"main menu asks before leaving", "Escape",
         [&] { bootToMenu(); seconds(0.1); },
         [&] {
             // On the main menu the key only brings up the question; quitting right away would
             // fail the second check.
             EXPECT_TRUE(d().shown("Canvas/QuitPanel"));
             EXPECT_FALSE(d().app().quitRequested());
         }},
        {"the quit panel stays", "Escape",
         [&] {
             bootToMenu();
             seconds(0.1);
             ASSERT_TRUE(d().tap("Canvas/SafeArea/Quit"));
             ASSERT_TRUE(d().shown("Canvas/QuitPanel"));
         },
         [&] {
             // The same panel as in the case before, but already open: here the key has to close
             // it, neither quitting nor leaving the menu.
             EXPECT_FALSE(d().shown("Canvas/QuitPanel"));
             EXPECT_EQ(d().screen(), "MainMenu");
             EXPECT_FALSE(d().app().quitRequested());
         }},
        {"store", "Escape",
         [&] {
             bootToMenu();
             seconds(0.1);
             ASSERT_TRUE(d().tap("Canvas/SafeArea/Store"));
             ASSERT_TRUE(onScreen("Store"));
         },
         [&] { EXPECT_TRUE(onScreen("MainMenu")); }},
        {"about", "AC Back",
         [&] {
             bootToMenu();
             seconds(0.1);
             ASSERT_TRUE(d().tap("Canvas/SafeArea/About"));
             ASSERT_TRUE(onScreen("About"));
         },
         [&] { EXPECT_TRUE(onScreen("MainMenu")); }},
        {"play screen", "AC Back", [&] { openPlay(); }, [&] { EXPECT_TRUE(onScreen("MainMenu")); }},
        {"prize list", "Escape",
         [&] {
             openPlay();
             ASSERT_TRUE(tapNamed("PrizeList"));
             ASSERT_TRUE(onScreen("Prize List"));
             seconds(0.1);
         },
         [&] { EXPECT_TRUE(onScreen("Gameplay")); }},
        {"not enough credits", "Escape",
         [&] {
             openPlay();
             // Less than the 25 a spin costs at 25 lines and bet 1, so the tap on spin opens the
             // prompt instead of turning the reels.
             gm().slot.data.credit = 10;
             g().UpdateTexts();
             ASSERT_TRUE(tapNamed("SpinButton"));
             ASSERT_TRUE(manager().findDeep("notEnoughCreditsScreen")->isShown());
         },
         [&] {
             EXPECT_FALSE(manager().findDeep("notEnoughCreditsScreen")->isShown());
             // Gives a wrongly opened store time to appear; checked at once, the screen could
             // still be "Gameplay" either way.
             seconds(0.5);
             EXPECT_EQ(d().screen(), "Gameplay") << "as \"No\": the store does not open";
             EXPECT_EQ(gm().slot.data.credit, 10u);
         }},
        {"the store's purchase sheet", "Escape",
         [&] {
             bootToMenu();
             waitForAppInit();
             ASSERT_TRUE(d().tap("Canvas/SafeArea/Store"));
             ASSERT_TRUE(onScreen("Store"));
             ASSERT_TRUE(runFor(2.0, [] { return credits::Store::IsInitialized(); }));
             ASSERT_TRUE(d().tap("Canvas/SafeArea/Packs/Pack1"));
             ASSERT_TRUE(runFor(1.0, [&] { return overlayObject(phone::purchasing::kCancelButton) != nullptr; }));
         },
         [&] {
             ASSERT_TRUE(runFor(1.0, [&] {
                 // A removed sheet and a hidden one both count as closed.
                 auto* sheet = overlayObject(phone::purchasing::kConfirmPanel);
                 return !sheet || !sheet->isShown();
             })) << "the sheet closed as on \"cancel\"";
             // Leaves time for a purchase to come through, so that the unchanged credit below
             // means something.
             seconds(1.0);
             EXPECT_EQ(d().screen(), "Store") << "the store under the sheet stayed";
             // The untouched starting credit. The preferences stay open across the cases, so this
             // also relies on the credit of 10 set in the case above never being saved.
             EXPECT_EQ(gm().slot.data.credit, 6000u) << "nothing bought";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // A failed ASSERT inside the lambda leaves only the lambda. Without this check the key
        // would go to a screen that was never reached; TearDown still ends the run.
        if (HasFatalFailure()) return;
        d().pressKey(c.key);
        c.expect();
        // Ends the run, not the store on disk: the next case boots a new app on the same
        // preferences.
        shutdown();
    }
}

}  // namespace
}  // namespace apptest
