// The backend of tests: no window, a virtual clock the driver moves, scripted input, and a
// record of the last frame's draw calls.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/render/backend.h"
#include "platform/headless/headless_audio.h"

namespace platform {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(SizeI screen = {1600, 900});
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // --- what the driver controls ---------------------------------------------------------
    void setTime(double t) { now_ = t; }
    void setScreenSize(SizeI s) { screen_ = s; }
    void setSafeArea(PixelRect r) { safe_ = r; customSafe_ = true; }
    // Input delivered by the next pollInput().
    void queuePointerDown(Vec2 pixel);
    void queueKey(std::string name);
    void queueQuit();
    // The window losing (false) or regaining (true) focus.
    void queueFocus(bool gained);
    // openUrl answers this (and records the address).
    void setOpenUrlResult(bool ok) { openUrlOk_ = ok; }
    const std::vector<std::string>& openedUrls() const { return urls_; }

    // --- what the last frame drew -----------------------------------------------------------
    const std::vector<SpriteDraw>& sprites() const { return sprites_; }
    const std::vector<FillDraw>& fills() const { return fills_; }
    const std::vector<TextDraw>& texts() const { return texts_; }
    int framesDrawn() const { return framesDrawn_; }
    // The pictures asked to be made ready ahead, in turn, with the box each is to be drawn into.
    struct Prepared {
        std::string sprite;
        float w = 0.f, h = 0.f;
    };
    const std::vector<Prepared>& prepared() const { return prepared_; }
    // Record the draw calls (on by default; benchmarks may turn it off).
    void setRecording(bool on) { recording_ = on; }
    HeadlessAudio& headlessAudio() { return audio_; }
    // The runtime pictures this backend was told of and still holds, by sprite name, with
    // their sizes; and how many it was told of in all.
    const std::map<std::string, SizeI>& runtimePictures() const { return runtime_; }
    int runtimePicturesReceived() const { return runtimeReceived_; }

    // --- Backend ---------------------------------------------------------------------------------
    double now() const override { return now_; }
    void waitForNextFrame() override {}
    InputFrame pollInput() override;
    SizeI screenSize() const override { return screen_; }
    bool resizeWindow(SizeI size) override {
        setScreenSize(size);
        return true;
    }
    PixelRect safeArea() const override;
    void beginFrame(Color clear) override;
    void drawSprite(const SpriteDraw& d) override;
    void drawFill(const FillDraw& d) override;
    void drawText(const TextDraw& d) override;
    void endFrame() override { ++framesDrawn_; }
    Picture capture(PixelRect r) override;
    SizeI spriteSize(const std::string& sprite) override;
    void updateRuntimePicture(const std::string& name, const Picture* picture) override;
    void prepareSprites(const std::vector<std::string>& sprites, float w, float h) override {
        for (const std::string& s : sprites) prepared_.push_back({s, w, h});
    }
    // Half the font size per character, 1.2 font sizes per line.
    Vec2 measureText(const std::vector<TextRun>& runs, const std::string& font, float sizePx) override;
    AudioOutput& audio() override { return audio_; }
    bool openUrl(const std::string& url) override;

private:
    double now_ = 0.0;
    SizeI screen_;
    PixelRect safe_;
    bool customSafe_ = false;
    InputFrame pending_;
    Color clear_{0.f, 0.f, 0.f, 1.f};
    std::vector<SpriteDraw> sprites_;
    std::vector<Prepared> prepared_;
    std::vector<FillDraw> fills_;
    std::vector<TextDraw> texts_;
    bool recording_ = true;
    int framesDrawn_ = 0;
    HeadlessAudio audio_;
    bool openUrlOk_ = true;
    std::vector<std::string> urls_;
    std::map<std::string, SizeI> runtime_;
    int runtimeReceived_ = 0;
};

}  // namespace platform
