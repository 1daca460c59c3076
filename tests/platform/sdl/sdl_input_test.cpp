// SDL events turned into a frame's input.
#include "sdl_fixture.h"

#include "platform/sdl/sdl_input.h"

namespace platform::sdl::test {
namespace {

// SDL puts SDL_TOUCH_MOUSEID in `which` when it makes a mouse event out of a touch, so a test can
// pass it to imitate one.
SDL_Event mouseDown(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse, which comes
// in window units.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sends further key-down events while a key is held and marks them with `repeat`.
SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A high-DPI window: 640x360 window units on 1280x720 pixels.
constexpr SizeI kUnits{640, 360}, kPixels{1280, 720};

// Mouse positions scale by pixels over units: 100 * 1280 / 640 = 200 and 50 * 720 / 360 = 100.
// Finger positions multiply the pixel size directly: 0.5 * 1280 = 640 and 0.25 * 720 = 180. In the
// last case 10 becomes 20, and the later press at 300 neither moves nor replaces it.
TEST(SdlInput, PrimaryPointerFromMouseAndFirstFingerInPixels) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        bool down;
        Vec2 at;
    };
    const std::vector<Case> cases = {
        {"left button, scaled to pixels", {mouseDown(100, 50)}, true, {200.f, 100.f}},
        {"right button is not a press", {mouseDown(100, 50, SDL_BUTTON_RIGHT)}, false, {0.f, 0.f}},
        {"a touch's emulated mouse is not a second press", {mouseDown(10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}, false, {0.f, 0.f}},
        {"first finger", {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)}, true, {640.f, 180.f}},
        {"the first press of a frame counts", {mouseDown(10, 10), mouseDown(300, 300)}, true, {20.f, 20.f}},
    };
    for (const Case& c : cases) {
        // A new translator for each case, so a finger left down in one cannot affect the next.
        InputTranslator input;
        InputFrame frame;
        for (const SDL_Event& e : c.events) input.handle(e, kUnits, kPixels, &frame);
        EXPECT_EQ(frame.pointerDown, c.down) << c.what;
        // Where no press is expected the position is not compared, so the zeros in those rows
        // carry no meaning.
        if (c.down) {
            EXPECT_EQ(frame.pointer, c.at) << c.what;
        }
    }
}

TEST(SdlInput, ASecondFingerIsNotThePrimaryPointer) {
    // One translator serves all three frames, because which fingers are down has to outlast a
    // single InputFrame.
    InputTranslator input;
    InputFrame first;
    input.handle(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), kUnits, kPixels, &first);
    EXPECT_TRUE(first.pointerDown);
    InputFrame second;
    // Finger 1 has not been lifted yet, so this press must leave the new frame's pointerDown
    // unset.
    input.handle(finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f), kUnits, kPixels, &second);
    EXPECT_FALSE(second.pointerDown);
    // Once every finger is up, the next one down is the primary pointer again.
    InputFrame third;
    input.handle(finger(SDL_FINGERUP, 1, 0.1f, 0.1f), kUnits, kPixels, &third);
    input.handle(finger(SDL_FINGERUP, 2, 0.9f, 0.9f), kUnits, kPixels, &third);
    // Both releases and the new press fall in the same frame, so the finger state must be updated
    // event by event. The position is 0.5 * 1280 = 640 by 0.5 * 720 = 360.
    input.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), kUnits, kPixels, &third);
    EXPECT_TRUE(third.pointerDown);
    EXPECT_EQ(third.pointer, (Vec2{640.f, 360.f}));
}

TEST(SdlInput, KeysQuitAndFocus) {
    InputTranslator input;
    InputFrame frame;
    // The A key is sent as a repeat and must be missing from the list below. The other three
    // appear in the order they arrived, under SDL's own key names.
    for (const SDL_Event& e : {key(SDLK_ESCAPE), key(SDLK_SPACE), key(SDLK_a, true), key(SDLK_AC_BACK)})
        input.handle(e, kUnits, kPixels, &frame);
    EXPECT_EQ(frame.keysPressed, (std::vector<std::string>{"Escape", "Space", "AC Back"}));
    EXPECT_FALSE(frame.quitRequested);
    EXPECT_FALSE(frame.focusLost);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quit and focus loss go into the frame that already holds the keys, as handle adds to a frame
    // and does not start it over.
    input.handle(quit, kUnits, kPixels, &frame);
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), kUnits, kPixels, &frame);
    EXPECT_TRUE(frame.quitRequested);
    EXPECT_TRUE(frame.focusLost);
    EXPECT_FALSE(frame.focusGained);

    // A separate frame, so focusGained can only come from the foreground event.
    InputFrame back;
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    input.handle(foreground, kUnits, kPixels, &back);
    EXPECT_TRUE(back.focusGained);
}

TEST_F(SdlWindowTest, PollInputReadsTheEventQueue) {
    backend->pollInput();  // whatever opening the window queued
    SDL_Event down = mouseDown(30, 40);
    // A real click carries the id of its window, so the pushed one does too.
    down.button.windowID = SDL_GetWindowID(backend->window());
    SDL_Event esc = key(SDLK_ESCAPE);
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error.
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&esc), 1);
    InputFrame frame = backend->pollInput();
    EXPECT_TRUE(frame.pointerDown);
    // Units and pixels are the same size in this window, so the position comes through unscaled.
    EXPECT_EQ(frame.pointer, (Vec2{30.f, 40.f}));
    EXPECT_EQ(frame.keysPressed, (std::vector<std::string>{"Escape"}));

    // Nothing was pushed since the last poll. Presses and keys belong to one poll and must be
    // gone, while the position carries over.
    InputFrame next = backend->pollInput();
    EXPECT_FALSE(next.pointerDown);
    EXPECT_TRUE(next.keysPressed.empty());
    EXPECT_EQ(next.pointer, (Vec2{30.f, 40.f}));  // the pointer stays where it was seen
}

// The variable holds x, y, width and height. In the cut case the rectangle would reach 350 + 100 =
// 450 in a window 400 wide, so 50 of its width remains.
TEST(SdlWindowSettings, SafeAreaFakedByTheEnvironment) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    struct Case {
        const char* env;
        PixelRect expected;
    };
    const std::vector<Case> cases = {
        {"", {0, 0, 400, 200}},
        {"40,0,320,190", {40, 0, 320, 190}},
        {"350,0,100,100", {350, 0, 50, 100}},  // cut to the window
        {"10,10,abc,5", {0, 0, 400, 200}},     // not four numbers: the whole window
        {"500,500,10,10", {0, 0, 400, 200}},   // nothing left inside the window
    };
    for (const Case& c : cases) {
        // The last argument lets each case replace the value set by the one before.
        setenv("VM_SAFE_AREA", c.env, 1);
        SdlBackendOptions options;
        options.windowSize = {400, 200};
        options.assetRoot = testAssets().string();
        auto backend = SdlBackend::create(options);
        ASSERT_TRUE(backend);
        PixelRect r = backend->safeArea();
        EXPECT_EQ((std::array<int, 4>{r.x, r.y, r.w, r.h}),
                  (std::array<int, 4>{c.expected.x, c.expected.y, c.expected.w, c.expected.h}))
            << c.env;
    }
    // The environment belongs to the whole process, so tests that run later would see the last
    // case.
    unsetenv("VM_SAFE_AREA");
}

TEST(SdlWindowSettings, WindowSizeFromTheEnvironment) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("VM_WINDOW_SIZE", "640x360", 1);
    auto backend = SdlBackend::create();
    // Cleared before the assertion, which may leave the test early, and before the second backend,
    // which has to come up without it.
    unsetenv("VM_WINDOW_SIZE");
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->screenSize(), (SizeI{640, 360}));

    // With neither options nor the variable, the window falls back to 1280x720.
    auto defaults = SdlBackend::create();
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->screenSize(), (SizeI{1280, 720}));
}

}  // namespace
}  // namespace platform::sdl::test
