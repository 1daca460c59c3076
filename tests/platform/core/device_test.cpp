/*
 * Checks what the app asks of its device: the language, the safe area, opening a link and
 * quitting. The language and the safe area are first tried as plain functions on strings, then the
 * safe area again through a headless driver that reads the environment. The driver also records
 * links and runs the frames in which a quit takes effect.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/driver.h"

using namespace platform;

TEST(DeviceTest, LanguageComesFromTheLocaleEnvironmentInItsOrder) {
    struct Case {
        const char *all, *messages, *lang, *want;
    } cases[] = {
        {"", "", "pt_BR.UTF-8", "pt"}, {"", "", "es_ES", "es"},       {"", "", "en_US.UTF-8", "en"},
        {"de_DE", "", "pt_BR", "de"},  {"", "es_MX.UTF-8", "pt", "es"}, {"", "", "C", "en"},
        {"", "", "POSIX", "en"},       {"", "", "", "en"},             {"", "", "fr@euro", "fr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all) + "|" + c.messages + "|" + c.lang);
        // The first of the three that is not empty decides, so de_DE wins over pt_BR. Region,
        // encoding and modifier are cut off, and C, POSIX or nothing at all mean English.
        EXPECT_EQ(languageFromLocale(c.all, c.messages, c.lang), c.want);
    }
}

TEST(DeviceTest, SafeAreaIsTheWholeScreenUnlessFakedByTheEnvironment) {
    const SizeI screen{2400, 1080};
    EXPECT_FALSE(parseSafeArea("", screen));
    EXPECT_FALSE(parseSafeArea("1,2,3", screen));
    EXPECT_FALSE(parseSafeArea("a,b,c,d", screen));
    EXPECT_FALSE(parseSafeArea("0,0,100,100,5", screen));
    EXPECT_FALSE(parseSafeArea("3000,0,100,100", screen)) << "outside the screen";
    // Values so large that x + w would overflow are refused, not added.
    EXPECT_FALSE(parseSafeArea("1,0,2147483647,1080", screen));
    EXPECT_FALSE(parseSafeArea("0,2000000000,2400,2000000000", screen));
    EXPECT_FALSE(parseSafeArea("0,0,2400,1080abc", screen));
    const auto r = parseSafeArea("0, 100, 2400, 980", screen);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->y, 100);
    EXPECT_EQ(r->h, 980);
    // An area partly on the screen is trimmed to it: x from -10 to 2990 becomes 0 to 2400.
    const auto cut = parseSafeArea("-10,0,3000,1080", screen);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->x, 0);
    EXPECT_EQ(cut->w, 2400);

    HeadlessDriver d({screen, 1.0 / 60.0});
    // A value inherited from the shell would spoil the first check. The variable is read at each
    // call, so later changes show on the same device.
    unsetenv("VM_SAFE_AREA");
    PixelRect whole = d.app().device().safeArea();
    EXPECT_EQ(whole.w, 2400);
    EXPECT_EQ(whole.h, 1080);
    setenv("VM_SAFE_AREA", "0,100,2400,980", 1);
    EXPECT_EQ(d.app().device().safeArea().y, 100);
    setenv("VM_SAFE_AREA", "nonsense", 1);
    EXPECT_EQ(d.app().device().safeArea().h, 1080);
    unsetenv("VM_SAFE_AREA");
}

TEST(DeviceTest, OnlyWebAddressesAreOpenedAndQuitRunsTheHooksFirst) {
    HeadlessDriver d;
    EXPECT_TRUE(d.app().device().openUrl("https://store.example.com/app/x"));
    EXPECT_FALSE(d.app().device().openUrl("file:///etc/passwd"));
    EXPECT_FALSE(d.app().device().openUrl("https://x.example.com/a b"));
    d.backend().setOpenUrlResult(false);
    EXPECT_FALSE(d.app().device().openUrl("https://store.example.com/dev"));
    // Two of the four links got as far as the backend: the accepted one and the one it was told to
    // fail. The file link and the one with a space were refused before that.
    EXPECT_EQ(d.openedUrls().size(), 2u);

    std::vector<std::string> order;
    d.app().onEndOfFrame([&] { order.push_back("persist"); });
    d.app().onBeforeQuit([&] { order.push_back("flush"); });
    d.frames(1);
    d.app().device().quit();
    // quit() only asks for the end. The next frame still runs its end-of-frame hook, then the quit
    // hook, hence the second "persist" before "flush".
    EXPECT_FALSE(d.app().finished());
    d.frames(1);
    EXPECT_TRUE(d.app().finished());
    EXPECT_EQ(order, (std::vector<std::string>{"persist", "persist", "flush"}));
    d.frames(3);  // a finished app runs no more frames
    EXPECT_EQ(order.size(), 3u);
}
