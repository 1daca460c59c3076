// The running app with the play screen open: the screen's objects found by name below
// "Manager", its controller, and taps on its controls by name.
#pragma once

#include <string>

#include "app_fixture.h"
#include "platform/ui/label.h"
#include "play/g_manager.h"

namespace apptest {

class PlayRun : public AppRun {
protected:
    // Boots, opens the play screen from the menu and lets its first texts appear.
    void openPlay() {
        bootToMenu();
        waitForCues();
        seconds(0.1);
        ASSERT_TRUE(d().tap("Canvas/SafeArea/Play"));
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Gameplay"; }));
        seconds(0.3);
    }
    platform::GameObject& manager() { return *d().find("Manager"); }
    play::gManager& g() { return *manager().get<play::gManager>(); }
    std::string text(const std::string& name) {
        platform::GameObject* o = manager().findDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->get<platform::Label>()->text() : "";
    }
    bool tapNamed(const std::string& name) {
        platform::GameObject* o = manager().findDeep(name);
        return o && d().tap(o->path());
    }
};

}  // namespace apptest
