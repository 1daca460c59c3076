// The seam between the scene toolkit and what actually shows it.
//
// The frame loop (platform/) walks the scene and turns it into draw calls in window pixels; a
// backend either puts them on a real window (sdl/) or records them (headless/). Everything a
// screen does goes through the toolkit, never through a backend, so a screen behaves the same
// in a test and in the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/base/picture.h"

namespace platform {

// One sprite drawn into `dst`, rotated by `rotationDeg` (clockwise on screen) about the centre of
// `dst`. `sprite` is an asset name such as "art/icons/icon_3.svg" (relative to the asset root),
// or the name of a picture made at run time ("runtime:3:7").
struct SpriteDraw {
    std::string sprite;
    RectF dst;
    float rotationDeg = 0.f;
    Color color;
    bool flipX = false;
    ClipBox clip;
};

// A plain rectangle filled with a colour (panels' backdrops, letterbox bars, overlays' dimming).
struct FillDraw {
    RectF dst;
    Color color;
    float cornerRadius = 0.f;
    ClipBox clip;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// One run of a label: rich labels are several runs with their own colour and weight.
struct TextRun {
    std::string text;  // UTF-8, may contain '\n'
    Color color;
    bool bold = false;
};

struct TextDraw {
    std::vector<TextRun> runs;
    std::string font;  // font asset name, such as "fonts/display.ttf"; empty = the default font
    float sizePx = 24.f;
    RectF box;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;
    float rotationDeg = 0.f;
    ClipBox clip;
    // The label drawn (a number of its own, 0 for none): the cache keeps one texture per label
    // whose text keeps changing, instead of one per text it ever showed.
    std::uint64_t source = 0;
};

// What happened since the last poll.
struct InputFrame {
    bool pointerDown = false;  // the primary pointer (mouse button 1 or first touch) went down
    Vec2 pointer;              // its position in window pixels, origin top left
    std::vector<std::string> keysPressed;  // key names as SDL names them: "Escape", "Space", "A"
    bool quitRequested = false;
    bool focusLost = false;
    bool focusGained = false;
};

// Mono 16-bit PCM, the form our synthesised cues come in.
struct PcmClip {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    double seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0.0; }
};

// Mixing of clips on numbered channels. The toolkit's audio sources sit on top of it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Registers a clip under a name; later plays refer to it by that name.
    virtual bool loadClip(const std::string& name, const PcmClip& clip) = 0;
    virtual bool loadClipFile(const std::string& name, const std::string& path) = 0;
    virtual void play(int channel, const std::string& clip, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual bool isPlaying(int channel) const = 0;
    // The gain of what plays on `channel` (1 = the clip as it is), now and for its later plays.
    virtual void setGain(int channel, float gain) {
        (void)channel;
        (void)gain;
    }
    // What plays on `channel` falls silent over `seconds`, then stops: a loop ends without a click.
    virtual void fadeOut(int channel, double seconds) {
        (void)seconds;
        stop(channel);
    }
};

class Backend {
public:
    virtual ~Backend() = default;

    // Seconds since the backend started: the real clock in the window, a virtual one headless.
    virtual double now() const = 0;
    // Blocks until the next frame is due (vsync or a 60 fps cap in the window; a no-op headless).
    virtual void waitForNextFrame() = 0;
    virtual InputFrame pollInput() = 0;

    // The window's drawable size in pixels.
    virtual SizeI screenSize() const = 0;
    // The safe area in pixels, origin bottom left (the whole window unless a notch is faked).
    virtual PixelRect safeArea() const = 0;
    // Asks for a window of this drawable size, as a player dragging its border would make it;
    // the change is seen from the next frame on. False where the size is not the game's to choose
    // (a phone's screen, a browser page).
    virtual bool resizeWindow(SizeI size) {
        (void)size;
        return false;
    }

    virtual void beginFrame(Color clear) = 0;
    virtual void drawSprite(const SpriteDraw& d) = 0;
    virtual void drawFill(const FillDraw& d) = 0;
    virtual void drawText(const TextDraw& d) = 0;
    virtual void endFrame() = 0;  // presents the frame

    // Reads back pixels of the last drawn frame (call after endFrame). Headless answers a picture
    // of the right size filled with the clear colour.
    virtual Picture capture(PixelRect r) = 0;
    // Saves a picture as a PNG file (png_file.h: uncompressed, no library needed); a backend with
    // a compressing encoder writes smaller files. False with the reason in `error` on failure.
    virtual bool writePng(const Picture& picture, const std::string& path, std::string* error);

    // The natural size of a sprite asset in pixels (SVG width/height or PNG size), or of a
    // runtime picture; {0,0} when it cannot be read.
    virtual SizeI spriteSize(const std::string& sprite) = 0;
    // A picture made at run time is now drawable as sprite `name` ("runtime:<slot>:<generation>",
    // see runtime_picture.h), or, with nullptr, is gone. The picture stays valid and unchanged
    // until the call that releases it. Backends that draw nothing may ignore it.
    virtual void updateRuntimePicture(const std::string& name, const Picture* picture) {
        (void)name;
        (void)picture;
    }
    // Sprites to be drawn later into a box of w x h pixels: a backend that rasterises pictures
    // may make them ready ahead, off the frame, so that their first draw does not hold it up.
    // Backends that draw nothing may ignore it.
    virtual void prepareSprites(const std::vector<std::string>& sprites, float w, float h) {
        (void)sprites;
        (void)w;
        (void)h;
    }
    // Sprites a coming frame will draw as `draws` would (a screen about to open): a backend that
    // rasterises pictures may make them ready on threads of its own while frames go on, so that
    // the frame that draws them finds them made. Backends that draw nothing may ignore it.
    virtual void prepareAhead(const std::vector<SpriteDraw>& draws) { (void)draws; }
    // Whether prepareAhead does anything here (so that nothing is built aside for it in vain).
    virtual bool preparesAhead() const { return false; }
    // Width and height of a text as it would be drawn, for layout.
    virtual Vec2 measureText(const std::vector<TextRun>& runs, const std::string& font, float sizePx) = 0;

    virtual AudioOutput& audio() = 0;

    // Hands a web address to the system; false when it could not.
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace platform
