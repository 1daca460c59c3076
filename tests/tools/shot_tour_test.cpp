// The screenshot tour on the headless backend: it visits every screen, plays every bonus game to
// its pictures and ends the app; its bonus 2 and bonus 3 pictures show the rounds they name.
#include <algorithm>
#include <array>
#include <optional>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "assets/art_names.h"
#include "platform/host/prng.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "tests/app/app_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/shot_tour/shot_tour.h"

namespace tourtest {
namespace {

using apptest::AppRun;
using engine::SlotState;

// What the kettles' screen showed when a picture was taken.
struct KettleScreen {
    SlotState state = SlotState::BET;
    std::string prompt;
    std::string background;
    std::vector<std::string> shownPrizes;  // the pictures of the kettles that are up, left to right
    std::array<std::int32_t, 12> values{};  // the engine's bonus values then
};

// What the suns' screen showed: each sun's value label, and what the engine held.
struct SunScreen {
    SlotState state = SlotState::BET;
    std::vector<std::string> valueTexts;  // sun 1 to 12
    std::array<std::int32_t, 12> values{};
    std::uint32_t unit = 0;
};

class ShotTour : public AppRun {
protected:
    void SetUp() override {
        AppRun::SetUp();
        setenv("VM_SHOT_TOUR_SPINS", "1", 1);
    }
    void TearDown() override {
        AppRun::TearDown();
        unsetenv("VM_SHOT_TOUR_SPINS");
    }
    KettleScreen kettles() {
        KettleScreen k;
        k.state = gm().slot.data.state;
        platform::GameObject* root = d().find("Bonus2");
        if (!root) return k;
        if (auto* hint = root->findDeep("Hint"))
            if (auto* l = hint->get<platform::Label>()) k.prompt = l->text();
        if (auto* bg = root->find("Background"))
            if (auto* img = bg->get<platform::Image>()) k.background = img->sprite();
        for (int i = 1; i <= 5; ++i) {
            platform::GameObject* picture = root->find("Panel/Kettle/" + std::to_string(i) + "/Picture");
            if (picture && picture->shownSelf()) k.shownPrizes.push_back(picture->get<platform::Image>()->sprite());
        }
        k.values = gm().slot.data.bonusValues;
        return k;
    }
    SunScreen suns() {
        SunScreen s;
        s.state = gm().slot.data.state;
        s.values = gm().slot.data.bonusValues;
        s.unit = std::uint32_t(gm().slot.data.bonusMultiplier) * gm().slot.data.bet;
        platform::GameObject* root = d().find("Bonus1");
        for (int k = 1; k <= 12; ++k) {
            platform::GameObject* value = root ? root->find("Board/Suns/" + std::to_string(k) + "/Value") : nullptr;
            s.valueTexts.push_back(value ? value->get<platform::Label>()->text() : "");
        }
        return s;
    }
};

TEST_F(ShotTour, PicturesBonus2AndTheRoundItLeadsOnTo) {
    // The tour's own draws and the bonus screens', as the game makes them for it.
    platform::host::Prng generator(app::ReproducibleRun{}.seed);
    random = &generator;
    panelSeed = std::uint32_t(app::ReproducibleRun{}.seed);
    testsupport::TempFolder shots("vm-shots");
    boot({640, 360});
    const std::shared_ptr<const tour::Outcome> outcome = tour::startShotTour(d().app(), shots.path().string());
    const std::vector<std::string> watched = {"bonus2_end", "bonus3_lead", "bonus3_mid", "bonus3_end", "bonus2_reopened"};
    std::map<std::string, KettleScreen> seen;
    std::optional<SunScreen> sunsReopened;
    // After the tour's own hook: the screen as pictured.
    d().app().onEndOfFrame([&] {
        for (const std::string& name : watched)
            if (!seen.count(name) && std::filesystem::exists(shots / ("screen_" + name + "_640x360.png")))
                seen[name] = kettles();
        if (!sunsReopened && std::filesystem::exists(shots / "screen_bonus1_reopened_640x360.png")) sunsReopened = suns();
    });
    ASSERT_TRUE(runFor(900.0, [&] { return d().app().finished(); })) << "the tour did not end";
    EXPECT_TRUE(outcome->finished) << "the tour ended early: " << outcome->stoppedBy;
    for (const char* name : {"start", "mainmenu", "store", "gameplay_spinning", "bonus1_mid", "bonus1_end", "bonus2_mid",
                             "bonus2_end", "bonus3_lead", "bonus3_mid", "bonus3_end", "bonus4_end", "bonus5_end",
                             "bonus6_end", "bonus6_result", "bonus1_reopened", "bonus2_reopened", "bonus4_reopened",
                             "bonus5_reopened", "bonus6_reopened", "history", "fairness"})
        EXPECT_TRUE(std::filesystem::exists(shots / ("screen_" + std::string(name) + "_640x360.png"))) << name;
    ASSERT_EQ(seen.size(), watched.size());
    const std::string exitPrompt = "Tap the screen to exit";
    const std::string frog = art::bonus2Prize(4);  // the picture that leads on

    const KettleScreen& paid = seen["bonus2_end"];
    EXPECT_EQ(paid.state, SlotState::BET);
    EXPECT_EQ(paid.prompt, exitPrompt);
    EXPECT_EQ(paid.background, art::bonusBackground(2));
    EXPECT_EQ(paid.shownPrizes.size(), 5u);

    const KettleScreen& lead = seen["bonus3_lead"];
    EXPECT_EQ(lead.state, SlotState::BONUS3);
    EXPECT_EQ(lead.background, art::bonusBackground(2));
    ASSERT_EQ(lead.shownPrizes.size(), 5u) << "every kettle is up";
    EXPECT_EQ(std::count(lead.shownPrizes.begin(), lead.shownPrizes.end(), frog), 1);

    const KettleScreen& second = seen["bonus3_mid"];
    EXPECT_EQ(second.state, SlotState::BONUS3);
    EXPECT_EQ(second.prompt, "One more kettle, richer prizes");
    EXPECT_EQ(second.background, art::bonusBackground(3));
    EXPECT_TRUE(second.shownPrizes.empty()) << "the kettles are down over the new prizes";

    const KettleScreen& end = seen["bonus3_end"];
    EXPECT_EQ(end.state, SlotState::BET);
    EXPECT_EQ(end.prompt, exitPrompt);
    EXPECT_EQ(end.background, art::bonusBackground(3));
    ASSERT_EQ(end.shownPrizes.size(), 5u);
    for (const std::string& prize : end.shownPrizes) EXPECT_EQ(prize.rfind("art/bonus3/", 0), 0u) << prize;

    // Opened again in its middle, each game shows what the engine holds: bonus 1 the sun picked
    // before the player left, with its value; bonus 2 the second round's prizes as drawn.
    ASSERT_TRUE(sunsReopened.has_value());
    EXPECT_EQ(sunsReopened->state, SlotState::BONUS1);
    int picked = 0;
    for (int k = 0; k < 12; ++k) {
        if (sunsReopened->values[std::size_t(k)] == 0) continue;
        ++picked;
        EXPECT_EQ(sunsReopened->valueTexts[std::size_t(k)],
                  std::to_string(std::int64_t(sunsReopened->values[std::size_t(k)]) * sunsReopened->unit))
            << "sun " << k + 1;
    }
    EXPECT_EQ(picked, 1);
    const KettleScreen& reopened = seen["bonus2_reopened"];
    EXPECT_EQ(reopened.state, SlotState::BET);
    ASSERT_EQ(reopened.shownPrizes.size(), 5u);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(reopened.shownPrizes[std::size_t(k)], art::bonus3Prize(reopened.values[std::size_t(k)])) << "kettle " << k + 1;
}

// A control the tour must tap and cannot: the tour waits for what the tap would show, then says
// so and ends the app, keeping the pictures it took, instead of waiting for ever.
TEST_F(ShotTour, EndsWithItsReasonWhenAStopIsNeverReady) {
    testsupport::TempFolder shots("vm-shots");
    boot({640, 360});
    const std::shared_ptr<const tour::Outcome> outcome = tour::startShotTour(d().app(), shots.path().string());
    ASSERT_TRUE(runFor(10.0, [&] { return d().screen() == "MainMenu"; }));
    d().find("Canvas/SafeArea/Quit")->hide();  // the quit panel cannot be opened
    ASSERT_TRUE(runFor(300.0, [&] { return d().app().finished(); })) << "the tour hangs";
    EXPECT_FALSE(outcome->finished);
    EXPECT_NE(outcome->stoppedBy.find("quit"), std::string::npos) << outcome->stoppedBy;
    EXPECT_TRUE(std::filesystem::exists(shots / "screen_mainmenu_640x360.png"));
    EXPECT_FALSE(std::filesystem::exists(shots / "screen_quit_640x360.png"));
    EXPECT_FALSE(std::filesystem::exists(shots / "screen_about_640x360.png"));
}

}  // namespace
}  // namespace tourtest
