// A scene lives in the world it is given: its components read that world's clock, its
// sequences run on that world's scheduler, and its handles resolve only while it is there. No
// frame loop is involved, so nothing here can come from one.
#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_backend.h"
#include "platform/scene/scene.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/sequence.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"

using namespace platform;

namespace {

// A world whose clock the test sets by hand.
class HandWorld final : public World {
public:
    double now = 0.0;
    HeadlessBackend out;
    Scheduler sequences;
    AudioChannels channels;
    InputState in;
    Camera camera;
    ScreenRegistry registry;
    std::string open;
    Device dev{out, [] {}};
    std::unique_ptr<Scene> tree = std::make_unique<Scene>(*this);

    ~HandWorld() override {
        tree->clearAll();
        sequences.stopAll();
    }

    double time() const override { return now; }
    float deltaTime() const override { return 1.f / 60.f; }
    std::uint64_t frameCount() const override { return 1; }
    const InputState& input() const override { return in; }
    GameObject* selectedObject() const override { return nullptr; }
    bool tapWouldReach(const GameObject&) override { return false; }
    SizeI screenSize() const override { return out.screenSize(); }
    Camera& mainCamera() override { return camera; }
    const Camera& mainCamera() const override { return camera; }
    SizeI spriteSize(const std::string& sprite) override { return out.spriteSize(sprite); }
    ScreenRegistry& screens() override { return registry; }
    void openScreen(const std::string& name) override { open = name; }
    const std::string& currentScreen() const override { return open; }
    Scene& scene() override { return *tree; }
    Scheduler& scheduler() override { return sequences; }
    Device& device() override { return dev; }
    Backend& backend() override { return out; }
    AudioChannels& audioChannels() override { return channels; }
};

Sequence waitASecond(std::shared_ptr<bool> done) {
    co_await wait(1.0);
    *done = true;
}

}  // namespace

TEST(WorldTest, ComponentsReadTheClockOfTheWorldTheirSceneLivesIn) {
    HandWorld world;
    Button& button = world.scene().createUi("Spin").add<Button>();
    EXPECT_EQ(&button.app(), &world);
    world.now = 10.0;
    button.press();
    world.now = 10.05;
    EXPECT_TRUE(button.showingPressed()) << "pressed a moment ago by this world's clock";
    world.now = 11.0;
    EXPECT_FALSE(button.showingPressed());
}

TEST(WorldTest, SequencesRunOnTheWorldsSchedulerAndEndWithTheirObject) {
    HandWorld world;
    GameObject& owner = world.scene().create("Owner");
    auto done = std::make_shared<bool>(false);
    owner.startSequence(waitASecond(done));
    EXPECT_EQ(world.scheduler().activeCount(), 1u);
    world.sequences.resumeDue(0.5, 2);
    EXPECT_FALSE(*done);
    owner.destroy();
    world.scene().flushDestroyed();
    EXPECT_EQ(world.scheduler().activeCount(), 0u) << "the owner's end stops its sequence";
    world.sequences.resumeDue(2.0, 3);
    EXPECT_FALSE(*done);
}

TEST(WorldTest, HandlesResolveInTheCurrentSceneUntilItGoes) {
    ObjectHandle outer;
    {
        HandWorld first;
        outer = first.scene().create("Outer").handle();
        {
            HandWorld second;
            const ObjectHandle inner = second.scene().create("Inner").handle();
            EXPECT_EQ(Scene::current(), &second.scene());
            ASSERT_NE(inner.get(), nullptr);
            EXPECT_EQ(inner.get()->name(), "Inner");
        }
        EXPECT_EQ(Scene::current(), &first.scene()) << "the scene made before is current again";
        ASSERT_NE(outer.get(), nullptr);
        EXPECT_EQ(outer.get()->name(), "Outer");
    }
    EXPECT_EQ(Scene::current(), nullptr);
    EXPECT_EQ(outer.get(), nullptr);
}
