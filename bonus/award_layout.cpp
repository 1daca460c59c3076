// The templates of the two award screens: a veil over the reels screen, the award's frame, its
// title, the amount still to count and, for the Sena, the completed card's six balls.
#include <string>

#include "assets/art_names.h"
#include "assets/palette.h"
#include "bonus/award_geometry.h"
#include "bonus/award_screens.h"
#include "bonus/panel_kit.h"
#include "platform/scene/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "widgets/blocks.h"

namespace bonus {

namespace {

using platform::GameObject;

using widgets::Font;

GameObject& placed(GameObject& parent, const std::string& name, const award::Place& p) {
    return widgets::box(parent, name, widgets::centred(p.pos, p.size));
}

platform::Label& text(GameObject& parent, const std::string& name, const std::string& value, const award::Place& p,
                      float size, platform::Color colour, Font font) {
    GameObject& o =
        widgets::label(parent, name, value, widgets::centred(p.pos, p.size), kit::oneLine(size, colour, font));
    return *o.get<platform::Label>();
}

// What both awards share; answers the frame the award's own parts go on.
template <class Script>
GameObject& buildAward(GameObject& root, const char* frameArt, const std::string& title, platform::Color titleColour) {
    root.add<platform::Canvas>(platform::CanvasMode::Camera).setSortingOrder(award::kCanvasOrder);
    // The reels screen stays visible, dimmed; the award takes every tap (none is read).
    widgets::veil(root, "Veil");

    GameObject& frame = placed(root, "Frame", award::kFrame);
    frame.add<platform::Image>(frameArt).setPreserveAspect(true);
    text(frame, "Title", title, award::kTitle, award::kTitleSize, titleColour, Font::Display);
    Script& script = root.add<Script>();
    script.BonusText = &text(frame, "BonusText", "0", award::kAmount, award::kAmountSize, palette::textMoney,
                             Font::BodyBold);
    script.PrizeText = &text(frame, "PrizeText", "", award::kCaption, award::kCaptionSize, palette::textLight,
                             Font::Body);
    return frame;
}

}  // namespace

GameObject& buildSenaBonus(GameObject& root) {
    GameObject& frame = buildAward<SenaScript>(root, art::kSenaAward, "SENA!", palette::teal);
    GameObject& card = frame.addUiChild("Card", {6 * award::kBallStep, award::kBallSize});
    card.setAnchoredPosition({0.f, award::kBallY});
    for (int i = 0; i < 6; ++i) {
        const award::Place at{{(float(i) - 2.5f) * award::kBallStep, 0.f}, {award::kBallSize, award::kBallSize}};
        GameObject& ball = placed(card, "Ball" + std::to_string(i + 1), at);
        ball.add<platform::Image>(art::kSenaBallDrawn).setPreserveAspect(true);
        // The number sits on the ball's white middle, a little below its centre.
        const award::Place number{{0.f, -2.f}, {award::kBallSize, award::kBallSize * 0.6f}};
        text(ball, "Number", "", number, award::kBallNumberSize, palette::textDark, Font::BodyBold);
    }
    return root;
}

GameObject& buildJackpotBonus(GameObject& root) {
    buildAward<JackpotScript>(root, art::kJackpotAward, "JACKPOT!", palette::gold);
    return root;
}

}  // namespace bonus
