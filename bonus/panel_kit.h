// What every bonus game screen is built from: a drawing surface over the reels screen that takes
// every press, a background covering the window, the shared blocks of widgets/blocks.h (labels
// of one line among them), the row of prize plates, a three-language prompt, and moves measured
// in the camera's units (the camera shows 10 units of height whatever the window's size in pixels).
#pragma once

#include <optional>
#include <string>

#include "platform/render/backend.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/label.h"
#include "platform/scene/sequence.h"
#include "widgets/blocks.h"
#include "widgets/window_fit.h"

namespace bonus::kit {

// Panels draw over the reels screen and its dialogs.
inline constexpr int kPanelCanvasOrder = 50;

// The shared blocks, under the names the bonus screens use.
using widgets::box;
using widgets::centred;
using widgets::fill;
using widgets::Font;
using widgets::label;
using widgets::picture;
using widgets::Place;

// Makes `root` the panel's surface: a canvas drawn over the display, above the reels screen,
// whose plain night fill takes every press so that none reaches a control beneath.
void makePanelRoot(platform::GameObject& root);

// An interface child that fills its parent and shows `sprite` (a 16:9 picture) covering the
// window: it keeps its proportions and is cut at the longer side, fitted again whenever the
// window changes shape (widgets::CoverWindow).
platform::GameObject& coverPicture(platform::GameObject& parent, const std::string& name, const std::string& sprite);

// Keeps an object placed against an edge or a corner of the panel inside the device's safe area:
// it moves with the safe area's point at its anchor (in from the edges it is anchored to by the
// cut-outs there, by half of them when centred). Fitted again whenever the window changes shape.
class SafeInset : public widgets::WindowFit {
public:
    void fit() override;
    std::unique_ptr<platform::Component> clone() const override { return std::make_unique<SafeInset>(*this); }

private:
    std::optional<platform::Vec2> laidOut_;  // where the layout put it, the start of every fit
};
// Puts a SafeInset on `o` and answers it.
platform::GameObject& keepSafe(platform::GameObject& o);

// The style of a panel's label: one line, since a panel's texts are sized to their places (a
// screen that wants a text wrapped turns wrapping on).
widgets::TextStyle oneLine(float size, platform::Color color, Font font = Font::BodyBold);

// The three plates along the top of a bonus screen, each an object of that name carrying the
// label the screen writes: "PrizeText" (the spin's line prize, "Line win"), "BonusText" (this game's prize)
// and "CreditPlate" (the credit when the screen opened).
struct Plates {
    platform::Label& prize;
    platform::Label& bonus;
    platform::Label& credit;
};
Plates plates(platform::GameObject& parent);

// Puts the plates on `root` and hands their labels to the screen's fields of the same names. A
// game that never writes the line prize hides its plate; the game's prize reads `bonusBefore`
// until the screen writes it.
template <class Script>
void givePlates(platform::GameObject& root, Script& script, bool showsLinePrize, const std::string& bonusBefore) {
    Plates p = plates(root);
    script.BonusText = &p.bonus;
    script.PrizeText = &p.prize;
    script.CreditPlate = &p.credit;
    if (!showsLinePrize) root.findChild("PrizePlate")->hide();
    p.bonus.setText(bonusBefore);
}

// What a bonus screen's prompt says once a tap goes back to the reels.
inline constexpr const char* kExitPrompt = "Tap the screen to exit|Toque na tela para sair|Toque la pantalla para salir";
// Writes a new three-language text into a prompt and has its translator cut it to the device's
// language; the prompt given by its object, or by its path below `root`.
void setPrompt(platform::GameObject& prompt, const std::string& text);
void setPrompt(platform::GameObject& root, const std::string& path, const std::string& text);
// Takes the prompt away (with its plate) until a text is written into it again.
void clearPrompt(platform::GameObject& root, const std::string& path);

// The screen's prompt "Hint" along the bottom of the window, with its translator, on a dark
// plate ("HintPlate") as wide as its text, so that it reads over any picture.
platform::GameObject& hint(platform::GameObject& root, const std::string& text);

// Keeps its object (a plate behind a label) as wide as the label's text and a margin, at most
// as wide as laid out, and hidden while the label says nothing (setPrompt shows it again).
class HugText : public platform::Component {
public:
    explicit HugText(platform::ObjectHandle label, float margin) : label_(label), margin_(margin) {}
    void update() override;

private:
    platform::ObjectHandle label_;
    float margin_;
    std::optional<float> widest_;
    std::string fitted_;
};
// A plate behind `label` (its sibling "<label's name>Plate", drawn before it), hugging its text;
// and the plate of a label, when it has one.
platform::GameObject& platePicture(platform::GameObject& label, float margin);
platform::GameObject* platePictureOf(platform::GameObject& label);

// A prompt label of one line with its translator (widgets::TranslatePrompt).
platform::GameObject& tapPrompt(platform::GameObject& parent, const std::string& name, const std::string& text,
                                const Place& p, float size);

// The camera's units: how far an object stands across and up the window, measured from the
// window's centre, in units of which the window's height holds 10.
float cameraX(const platform::GameObject& o);
float cameraY(const platform::GameObject& o);
void setCameraX(platform::GameObject& o, float x);
void setCameraY(platform::GameObject& o, float y);
// Layout units of `o`'s parent per camera unit.
float layoutPerCameraUnit(const platform::GameObject& o);

enum class Axis { X, Y };
// Moves `mover` along the axis towards smaller values at `speed` camera units a second, each
// frame by what the frame's time allows, until it stands at or below the target: `mark`'s place
// on the axis when given, else `target`. Distance a frame allowed beyond the target stays in
// `*budget` for the next move, so a run of moves keeps the pace exactly. The mover and the
// budget's owner are the sequence's owner or its children.
platform::Sequence glide(platform::ObjectHandle mover, Axis axis, platform::ObjectHandle mark, float target, float speed,
                         float* budget);

}  // namespace bonus::kit
