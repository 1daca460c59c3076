// The scene tree: finding, showing, handles, templates, clones, lifecycle hooks.
#include <gtest/gtest.h>

#include "platform/headless/driver.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

using namespace platform;

namespace {

// Writes each lifecycle hook to a log under its tag, so a test can compare the whole order of
// calls and not just whether a hook ran.
struct Probe : Component {
    // Not owned. It has to outlive the component, because onDestroy writes to it as well.
    std::vector<std::string>* log;
    std::string tag;
    Probe(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void awake() override { log->push_back(tag + ":awake"); }
    void start() override { log->push_back(tag + ":start"); }
    void update() override { log->push_back(tag + ":update"); }
    void onShown() override { log->push_back(tag + ":shown"); }
    void onHidden() override { log->push_back(tag + ":hidden"); }
    void onDestroy() override { log->push_back(tag + ":destroy"); }
};

}  // namespace

TEST(SceneTest, FindByNamePathAndIndexHiddenOnesIncluded) {
    HeadlessDriver d;
    GameObject& panel = d.scene().create("Panel");
    GameObject& kettle = panel.addChild("Kettle");
    // The children are named "1" to "5" but sit at indices 0 to 4, so "Kettle/3" is child(2) and
    // "Kettle/5" has sibling index 4.
    for (int i = 1; i <= 5; ++i) kettle.addChild(std::to_string(i));
    // Hidden before the lookups, so each path below that goes through Kettle also shows that
    // hidden objects are found.
    kettle.hide();
    EXPECT_EQ(d.scene().find("Panel/Kettle/3"), kettle.child(2));
    EXPECT_EQ(panel.find("Kettle/5")->siblingIndex(), 4);
    // Takes a bare name and finds it two levels down, where find was given the path.
    EXPECT_EQ(panel.findDeep("4"), kettle.child(3));
    EXPECT_EQ(d.scene().find("Panel/Kettle/6"), nullptr);
    EXPECT_EQ(d.scene().find("Panel/Nope/1"), nullptr);
    EXPECT_EQ(kettle.child(7), nullptr);
    EXPECT_EQ(kettle.child(2)->path(), "Panel/Kettle/3");
    // isShown takes the parents into account and shownSelf only the object's own flag, so a child
    // of a hidden parent answers no to the first and yes to the second.
    EXPECT_FALSE(kettle.child(0)->isShown());
    EXPECT_TRUE(kettle.child(0)->shownSelf());
    kettle.show();
    EXPECT_TRUE(kettle.child(0)->isShown());
}

TEST(SceneTest, LifecycleHooksRunInOrderStartOnceOnFirstShow) {
    HeadlessDriver d;
    std::vector<std::string> log;
    GameObject& o = d.scene().create("O");
    o.hide();
    o.add<Probe>(&log, "p");
    // Adding the component wakes it at once, even on a hidden object and with no frame run yet.
    EXPECT_EQ(log, std::vector<std::string>{"p:awake"});
    d.frames(2);
    EXPECT_EQ(log.size(), 1u) << "a hidden object is not started";
    o.show();
    d.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"p:awake", "p:shown", "p:start", "p:update"}));
    log.clear();
    o.hide();
    d.frames(1);
    o.show();
    d.frames(1);
    // No second "p:start": an object shown again goes straight on to its updates.
    EXPECT_EQ(log, (std::vector<std::string>{"p:hidden", "p:shown", "p:update"}));
    log.clear();
    o.destroy();
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    d.frames(1);
    // Only the last entry is compared, so other hooks that run on the way out do not matter here.
    EXPECT_EQ(log.back(), "p:destroy");
}

TEST(SceneTest, StaleHandlesAndRefsResolveToNothing) {
    HeadlessDriver d;
    GameObject& a = d.scene().create("A");
    Label& label = a.add<Label>("hi");
    const ObjectHandle h = a.handle();
    // Points at a component, while the handle points at its object. Both have to turn null when
    // the object goes.
    Ref<Label> ref(&label);
    EXPECT_EQ(h.get(), &a);
    EXPECT_EQ(ref.get(), &label);
    a.destroy();
    EXPECT_EQ(h.get(), &a) << "still there until the end of the frame";
    d.frames(1);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(ref.get(), nullptr);
    // The slot is reused by a new object; the old handle stays stale.
    GameObject& b = d.scene().create("B");
    // The same index with a different object behind it: an index alone could not tell the two
    // apart, yet the old handle must not resolve to B.
    EXPECT_EQ(b.handle().index, h.index);
    EXPECT_EQ(d.scene().resolve(h), nullptr);
}

TEST(SceneTest, TemplatesGiveFreshInstancesAndClonesCopyToolkitComponents) {
    HeadlessDriver d;
    int built = 0;
    // The builder runs once for each instantiate call, which the counter shows, so instances share
    // no objects.
    Template panel("Bonus1", [&built](GameObject& root) {
        ++built;
        root.addUiChild("Title").add<Label>("Pick a sun");
        root.addUiChild("Sun").add<Image>("art/sun.svg", Color{1.f, 1.f, 1.f, 0.5f});
    });
    GameObject& first = panel.instantiate(d.scene());
    // Changed before the second instance is made, to show that the template does not pick up edits
    // to an earlier one.
    first.find("Title")->get<Label>()->setText("changed");
    GameObject& second = panel.instantiate(d.scene());
    EXPECT_EQ(built, 2);
    EXPECT_EQ(second.find("Title")->get<Label>()->text(), "Pick a sun");
    EXPECT_EQ(second.name(), "Bonus1");

    GameObject& copy = first.clone();
    EXPECT_NE(&copy, &first);
    // A clone copies the object as it is now, with the edited title, and not as the template built
    // it.
    EXPECT_EQ(copy.find("Title")->get<Label>()->text(), "changed");
    EXPECT_FLOAT_EQ(copy.find("Sun")->get<Image>()->alpha(), 0.5f);
    // Changes only the copy; the original keeping 0.5 shows that the two do not share an Image.
    copy.find("Sun")->get<Image>()->setAlpha(1.f);
    EXPECT_FLOAT_EQ(first.find("Sun")->get<Image>()->alpha(), 0.5f);
}

TEST(SceneTest, ReparentingKeepsLocalTransformAndRefusesCycles) {
    HeadlessDriver d;
    GameObject& a = d.scene().create("A");
    GameObject& b = d.scene().create("B");
    b.setLocalPosition({1.f, 2.f});
    a.setLocalPosition({10.f, 0.f});
    b.setParent(&a);
    EXPECT_EQ(a.findChild("B"), &b);
    // The local position (1, 2) is kept under the new parent at (10, 0), so the world x becomes 10
    // + 1 = 11.
    EXPECT_FLOAT_EQ(b.worldPosition().x, 11.f);
    a.setParent(&b);  // would be a cycle
    EXPECT_EQ(a.parent(), &d.scene().screenRoot());
    b.setWorldPosition({0.f, 0.f});
    // The parent's offset is taken off again: world 0 minus 10 gives a local x of -10.
    EXPECT_FLOAT_EQ(b.localPosition().x, -10.f);
}

namespace {
// Looks things up in its onDestroy, as components of surviving objects do at shutdown.
struct LooksUpOnDestroy : Component {
    // Points at a counter outside the driver's block, because the hook runs while the driver is
    // being destroyed.
    int* calls;
    explicit LooksUpOnDestroy(int* c) : calls(c) {}
    void onDestroy() override {
        // Counted before the lookups. Their results are dropped, since all that matters is that
        // they can still be made at this point.
        ++*calls;
        (void)app().scene().find("m");
        (void)object().handle().get();
    }
};
}  // namespace

TEST(SceneTest, ShutdownEndsEveryObjectWhileTheSceneIsStillThere) {
    int calls = 0;
    {
        HeadlessDriver d;
        GameObject& m = d.scene().create("m");
        // One object that survives screen changes and one that does not, so shutdown has to end
        // both kinds.
        m.keepAcrossScreens();
        m.add<LooksUpOnDestroy>(&calls);
        d.scene().create("screen object").add<LooksUpOnDestroy>(&calls);
        d.frames(1);
    }
    // One call for each object: neither was skipped and neither was ended twice.
    EXPECT_EQ(calls, 2);
}
