// What the play screen's layout made, as typed pointers: the builder fills it in as it creates
// the objects, and the controller keeps it. The objects keep the names the panels and the tests
// find them by ("Manager", "ImageParent/3", "LineParent/0" ...), but code that just made an
// object holds its pointer instead of looking it up again. Everything here belongs to the screen
// and ends with it, together with the controller that holds the view.
#pragma once

#include <array>

#include "platform/ui/button.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace play {

class AutoSpinPanel;

struct PlayView {
    // The reels: a turning reel per column, the 15 cells by position (row * 5 + reel), the 25
    // line overlays and markers (k draws line k + 1).
    std::array<platform::GameObject*, 5> backReels{};
    std::array<platform::Image*, 15> cells{};
    std::array<platform::GameObject*, 25> lines{};
    std::array<platform::Image*, 25> markers{};
    // The won line being shown: its caption on a plate over the frame ("LINE 3 — 12") and the
    // glow that stands behind its marker.
    platform::GameObject* lineWinPlate = nullptr;
    platform::Label* lineWinText = nullptr;
    platform::GameObject* markerGlow = nullptr;

    // The plates.
    platform::Label* credit = nullptr;         // CreditPlate
    platform::Label* betLines = nullptr;       // BetLinesText
    platform::Label* bet = nullptr;            // BetText
    platform::Label* betAmount = nullptr;      // BetAmountText
    platform::Label* betMultiplier = nullptr;  // BetMultiplier
    platform::Label* jack1 = nullptr;
    platform::Label* jack2 = nullptr;
    platform::Label* paid = nullptr;           // paidText
    platform::Label* prize = nullptr;          // prizePlate

    // The Sena: prize, last ball (a label with its ball picture) and the card of six.
    platform::GameObject* sena = nullptr;  // the Sena card's panel
    platform::Label* senaPrize = nullptr;
    platform::Label* senaBall = nullptr;
    platform::Label* senaBallNumber = nullptr;  // the number drawn on the last ball
    platform::Image* senaBallImage = nullptr;
    platform::Label* senaValues = nullptr;
    std::array<platform::Image*, 6> senaCard{};
    std::array<platform::Label*, 6> senaCardNumbers{};

    // The bad-luck row.
    std::array<platform::Image*, 7> cats{};
    std::array<platform::Image*, 7> catNumbers{};
    std::array<platform::Label*, 3> badLuckPrizes{};
    platform::GameObject* badLuckWin = nullptr;

    // The controls. `betObjects` groups those a bonus game hides.
    platform::Button* spin = nullptr;
    platform::Button* lineChange = nullptr;  // lines +
    platform::Button* betChange = nullptr;   // bet +
    platform::Button* lineDown = nullptr;    // lines -
    platform::Button* betDown = nullptr;     // bet -
    platform::Button* maxBet = nullptr;
    platform::Button* back = nullptr;
    platform::Button* prizeList = nullptr;
    platform::Button* history = nullptr;
    platform::GameObject* betObjects = nullptr;
    // Auto-spin and the quick-spin switch; on the spin button, its caption and what shows while
    // auto-spin runs instead: the spins left over "stop".
    platform::Button* autoSpin = nullptr;
    platform::Button* quickSpin = nullptr;
    platform::GameObject* spinCaption = nullptr;
    platform::GameObject* spinsLeft = nullptr;
    platform::Label* spinsLeftNumber = nullptr;

    // Panels over the reels.
    platform::GameObject* notEnoughCredits = nullptr;
    platform::GameObject* shareBigWin = nullptr;
    platform::Label* bigWinPaid = nullptr;
    platform::GameObject* adInter = nullptr;
    platform::Label* adInterText = nullptr;
    platform::GameObject* adRewardedInter = nullptr;
    platform::Label* adRewardedInterText = nullptr;
    AutoSpinPanel* autoSpinPanel = nullptr;
    // The notice of the time played: the number on its ring, the unit under it, what it says.
    platform::GameObject* reminder = nullptr;
    platform::Label* reminderNumber = nullptr;
    platform::Label* reminderUnit = nullptr;
    platform::Label* reminderText = nullptr;
};

}  // namespace play
