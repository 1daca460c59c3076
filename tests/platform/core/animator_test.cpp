/*
 * Drives small animators through a headless driver, frame by frame on a virtual clock, and reads
 * the result off the game objects. Boolean parameters choose the state, and the tracks of the
 * current state write position, rotation, sprite or visibility. After a parameter changes, time
 * has to run before the state is read, since the transition is taken in a frame; play() switches
 * at once.
 */
#include <gtest/gtest.h>

#include "platform/ui/animator.h"
#include "platform/headless/driver.h"
#include "platform/ui/image.h"

using namespace platform;

namespace {

// A kettle: idle, lifted while "goup" holds, shaking while "animate" holds.
Animator& kettle(GameObject& o) {
    o.add<Image>("art/kettle.svg");
    Animator& a = o.add<Animator>();
    a.addState({"Idle", 1.f, true, 1.f, {}});
    // Up does not loop and has no transition out, so once lifted the object stays at 40. The empty
    // target name means the animator's own object.
    a.addState({"Up", 0.5f, false, 1.f, {{"", AnimProperty::PositionY, {{0.f, 0.f}, {0.5f, 40.f}}}}});
    a.addState({"Shake", 0.2f, true, 1.f, {{"", AnimProperty::Rotation, {{0.f, -5.f}, {0.1f, 5.f}, {0.2f, -5.f}}}}});
    a.addTransition({"Idle", "Up", {{"goup", true}}, false});
    a.addTransition({"Idle", "Shake", {{"animate", true}}, false});
    a.addTransition({"Shake", "Idle", {{"animate", false}}, false});
    return a;
}

}  // namespace

TEST(AnimatorTest, BooleanParametersDriveTransitionsAndTracks) {
    HeadlessDriver d;
    GameObject& o = d.scene().create("Kettle");
    Animator& a = kettle(o);
    d.frames(1);
    EXPECT_EQ(a.currentState(), "Idle");
    a.setBool("goup", true);
    d.frames(1);
    EXPECT_EQ(a.currentState(), "Up");
    d.seconds(0.25);
    // Halfway through the 0.5 s the height is half of 40. One frame moves it 40 / 30 = 1.33, so
    // the allowance of 1.5 covers being a single frame off.
    EXPECT_NEAR(o.localPosition().y, 20.f, 1.5f);
    d.seconds(1.0);
    EXPECT_FLOAT_EQ(o.localPosition().y, 40.f) << "a state that does not loop holds its last pose";
    EXPECT_GE(a.normalizedTime(), 1.f);
}

TEST(AnimatorTest, NormalisedTimeReachesOneAfterTheStateRanThroughOnce) {
    HeadlessDriver d;
    GameObject& o = d.scene().create("Cat");
    Animator& a = o.add<Animator>();
    a.addState({"Sit", 1.f, true, 1.f, {}});
    a.addState({"BlackCatDisappearing", 0.5f, false, 1.f, {}});
    d.frames(1);
    ASSERT_TRUE(a.play("BlackCatDisappearing"));
    // An unknown name is refused and leaves the current state as it was.
    EXPECT_FALSE(a.play("NoSuchState"));
    EXPECT_EQ(a.currentState(), "BlackCatDisappearing");
    int frames = 0;
    while (a.normalizedTime() < 1.f && frames < 100) {
        d.frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames a second
}

TEST(AnimatorTest, SwitchedOffItHoldsAndShownAgainItRestartsItsEntryState) {
    HeadlessDriver d;
    GameObject& o = d.scene().create("Kettle");
    Animator& a = kettle(o);
    a.setBool("animate", true);
    d.seconds(0.5);
    EXPECT_EQ(a.currentState(), "Shake");
    a.setEnabled(false);
    const float held = o.localRotation();
    const float timeHeld = a.normalizedTime();
    d.seconds(0.3);
    EXPECT_FLOAT_EQ(o.localRotation(), held);
    EXPECT_FLOAT_EQ(a.normalizedTime(), timeHeld);
    a.setEnabled(true);
    // The flag is cleared before the object is shown again; otherwise Idle, the entry state, would
    // go straight back to Shake.
    a.setBool("animate", false);
    o.hide();
    d.frames(1);
    o.show();
    d.frames(1);
    EXPECT_EQ(a.currentState(), "Idle");
    // Idle lasts 1 s, so less than 0.1 means that it began only a few frames ago.
    EXPECT_LT(a.normalizedTime(), 0.1f);
}

TEST(AnimatorTest, SpriteAndShownTracksStepThroughTheirKeys) {
    HeadlessDriver d;
    GameObject& die = d.scene().create("Die");
    GameObject& face = die.addChild("Face");
    face.add<Image>("dice/1.svg");
    Animator& a = die.add<Animator>();
    a.addState({"Roll", 0.3f, true, 1.f,
                {{"Face", AnimProperty::Sprite, {{0.f, "dice/1.svg"}, {0.1f, "dice/2.svg"}, {0.2f, "dice/3.svg"}}},
                 {"Face", AnimProperty::Shown, {{0.f, 1.f}, {0.25f, 0.f}}}}});
    d.frames(1);
    // Keys hold until the next one. At about 0.15 s the sprite of key 0.1 is up; 0.1 s later key
    // 0.25 has hidden the face; after another 0.1 s the 0.3 s state has started over, and key 0
    // shows it again.
    d.seconds(0.15);
    EXPECT_EQ(face.get<Image>()->sprite(), "dice/2.svg");
    d.seconds(0.1);
    EXPECT_FALSE(face.shownSelf());
    d.seconds(0.1);  // looped round
    EXPECT_TRUE(face.shownSelf());
}
