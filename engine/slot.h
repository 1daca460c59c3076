// The slot engine: every rule of the game in one plain object, no presentation.
//
// A spin and every bonus pick settle their outcome completely, pay it and save before they
// return; the screens only show what the engine settled. Status codes: 0 success, small
// negative numbers for refusals, and a refused call changes nothing.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host.h"
#include "engine/slot_data.h"
#include "engine/slot_defs.h"
#include "engine/slot_state.h"
#include "engine/spin_history.h"

namespace engine {

// What the last spin was played with and what it showed before the engine moved on: the
// screens present a spin from this, so a change of lines or bet during the presentation, or a
// Sena card the engine has already replaced, does not show through.
struct SpinRecord {
    std::uint16_t lines = 0;
    std::uint16_t bet = 0;
    std::uint32_t price = 0;
    std::uint32_t creditBeforePrizes = 0;  // after the price was taken, before any prize was added
    std::array<std::uint8_t, 6> senaCard{};  // the card as this spin left it (a completed card too)
    std::uint16_t senaMask = 0;
};

class Slot {
public:
    static constexpr std::uint16_t FLAG_HAS_SAVE = 1;

    // The host pieces must outlive the engine.
    explicit Slot(const Host& host);
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    bool initialized = false;
    std::uint32_t jackpotWon = 0;   // credits the last spin's jackpot paid
    std::uint16_t payJackpot = 0;   // 0 none, 1 or 2
    SlotData data;
    std::uint32_t linePrizeMask = 0;  // bit n - 1 for line n
    std::uint32_t iconPrizeMask = 0;  // bit row * 5 + reel
    std::uint32_t hands = 0;          // spins since the app started
    std::uint32_t senaPrize = 0;
    std::uint32_t badLuckPrize = 0;
    std::int64_t creditOutSlot = 0;
    std::int64_t creditOutJackpot = 0;
    std::int64_t creditOutSena = 0;
    std::int64_t creditOutBadLuck = 0;
    std::int64_t creditOutBonus1 = 0;
    std::int64_t creditOutBonus2 = 0;
    std::int64_t creditOutBonus3 = 0;
    std::int64_t creditOutBonus4 = 0;
    std::int64_t creditOutBonus5 = 0;
    std::int64_t creditOutBonus6 = 0;
    std::int32_t countJackpot = 0;
    std::int32_t countSena = 0;
    std::array<std::int32_t, 3> countBadLuck{};
    std::int32_t countBonus1 = 0;
    std::int32_t countBonus2 = 0;
    std::int32_t countBonus3 = 0;
    std::int32_t countBonus4 = 0;
    std::int32_t countBonus5 = 0;
    std::int32_t countBonus6 = 0;
    std::int32_t badLuckId = 0;  // run length that paid the last spin's bad-luck prize, 0 none
    SpinRecord lastSpin;         // filled by every spin that was played
    SlotState debugState = SlotState::BET;
    bool debugJackpot = false;
    bool debugSena = false;
    bool simulator = false;
    bool USE_DICE = false;
    bool USE_SENA = false;
    bool USE_BADLUCK = true;
    // Whether spins are kept in the spin history; a tool that plays millions of spins turns it off.
    bool keepHistory = true;
    std::array<std::int32_t, 10> iconFrequenceB1{39, 39, 37, 10, 9, 9, 9, 8, 7, 4};
    std::int32_t iconFrequenceSumB1 = 0;
    std::array<std::int32_t, 10> iconFrequenceBx{39, 39, 36, 10, 9, 9, 9, 8, 7, 5};
    std::int32_t iconFrequenceSumBx = 0;
    bool showDifficult = true;

    // Saved state. init loads what was stored, checking it, and comes up in the bonus game that
    // was open when the app ended, else in BET. save answers 0 when the state reached the
    // store's storage and -1 when it is kept in memory only (the next save writes it again).
    std::int32_t init();
    std::int32_t save();
    bool lastSaveOk() const { return lastSaveOk_; }

    // The spin history, oldest first: the last SPIN_HISTORY_LIMIT spins, read by init and
    // grown by every spin, each row saved with its spin and again with its bonus game's picks.
    const std::deque<SpinHistoryRow>& spinHistory() const { return history_; }
    // The id of the first spin since init: the rows from it on are this session's.
    std::uint32_t sessionFirstSpinId() const { return sessionFirstId_; }

    // Spin, bet and lines.
    std::int32_t play();
    void betUp();
    void lineUp();
    // One credit of bet, one line less; at 1 they stay (no change outside BET either).
    void betDown();
    void lineDown();
    void setBet(std::uint16_t bet);
    // Corrects lines and bet outside their ranges (to 25 and 1), then answers lines x bet.
    std::uint32_t getBetPrice();
    // The same price without the correction, for readers that hold a const engine.
    std::uint32_t getBetPrice() const;
    bool isJackpotOn() const;
    void setDebugState(SlotState state, bool jack);

    // The draws this engine makes from here on, as a generator of their own (Random::clone): an
    // engine given them, this one's data and host pieces of its own settles any pick exactly as
    // this one would, and this one is left as it was. Null when its generator cannot be copied.
    std::unique_ptr<Random> copyOfDraws() const { return host_.random.clone(); }

    // Bonus games.
    std::int32_t bonus1Pick(std::uint32_t pos);
    std::int32_t bonus2Pick(std::uint32_t pos);
    std::int32_t bonus3Pick(std::uint32_t pos);
    std::int32_t bonus4Pick();
    std::int32_t bonus5Pick();
    std::int32_t bonus6Pick();
    std::int32_t getBonus4Multiplier() const;

    // Credits from outside a spin. addCredit and AddRewardCredit save at once and answer 0 when
    // the credit reached the store's storage, -1 before init (refused: nothing changes) and -2
    // when the credit was added but the save failed (it stays in memory and goes with the next
    // save). addDailyCredit answers -1 when not yet due and -2 before init.
    std::int32_t addCredit(std::uint32_t value);
    std::int32_t AddRewardCredit();
    // A bought pack: the credit and the purchase's id are saved in one transaction, so a
    // purchase delivered again after a restart is recognised. 0 credited and saved; -1 before
    // init; -2 credited but not yet saved (the id goes with every save until one succeeds);
    // -3 this purchase was credited before, nothing changes; -4 not a usable id. A purchase
    // credited in this run whose save has not yet reached the storage is not credited again:
    // the call saves once more and answers 0 or -2.
    std::int32_t addPurchaseCredit(std::uint32_t value, std::string_view purchaseId);
    // True only when the storage holds the record that this purchase was credited (what a
    // restart would see), never for a credit kept in memory after a failed save.
    bool purchaseCredited(std::string_view purchaseId);
    // Credited in this run, the save that records it not yet through.
    bool purchaseAwaitingSave(std::string_view purchaseId) const;
    // The value a purchase's record holds: a check of its id, never 0 (not credited) or 1 (the
    // mark of older saves, still read as credited).
    static std::int32_t purchaseMark(std::string_view purchaseId);
    void debugCredit(std::uint32_t value);
    std::uint32_t nextDailyCredit();
    std::int32_t addDailyCredit(std::uint32_t value);

    // Getters.
    std::uint32_t getCredit() const { return data.credit; }
    std::uint32_t getBet() const { return data.bet; }
    std::uint32_t getLines() const { return data.lines; }
    SlotState getState() const { return data.state; }
    SlotGrid& getSlotIcons() { return data.slot; }
    const SlotGrid& getSlotIcons() const { return data.slot; }
    std::uint32_t getJackpot1() const { return data.jackpot1 / 100; }
    std::uint32_t getJackpot2() const { return data.jackpot2 / 100; }
    std::uint32_t getJackpot1Prize() const { return payJackpot == 1 ? jackpotWon : 0; }
    std::uint32_t getJackpot2Prize() const { return payJackpot == 2 ? jackpotWon : 0; }
    std::uint32_t getSlotPrize() const { return data.slotPrize; }
    std::uint32_t getBonusPrize() const { return data.bonusPrize; }
    std::uint32_t getBonusMultiplier() const { return data.bonusMultiplier; }
    std::array<std::int32_t, 12>& getBonusValues() { return data.bonusValues; }
    const std::array<std::int32_t, 12>& getBonusValues() const { return data.bonusValues; }
    std::uint32_t getLinePrizeMask() const { return linePrizeMask; }
    std::uint32_t getIconPrizeMask() const { return iconPrizeMask; }
    // What line k + 1 (k from 0 to 24; 20 to 24 are the reels) won on the grid of the last spin,
    // for a screen that shows the lines one at a time: the table's value (bets > 0, 0 a jackpot,
    // < 0 a bonus game), the credits it paid and the cells it covers (bit row * 5 + reel). A line
    // that did not win answers won false; the credits of the won lines add up to slotPrize.
    struct LineWin {
        bool won = false;
        std::int32_t value = 0;
        std::uint32_t credits = 0;
        std::uint32_t cells = 0;
    };
    LineWin lineWin(int k) const;

    // Jackpots, Sena and bad luck.
    std::uint32_t getSenaValue() const { return SENA_VALUE; }
    std::array<std::uint8_t, 6>& getSenaNumbers() { return data.sena; }
    const std::array<std::uint8_t, 6>& getSenaNumbers() const { return data.sena; }
    std::uint32_t getSenaMask() const { return data.senaMask; }
    std::uint32_t getSenaPrize() const { return senaPrize; }
    std::uint32_t getLastSenaNumber() const { return data.lastSena; }
    void setDebugSena(bool senaDb) { debugSena = senaDb; }
    std::uint32_t getBadLuckPrize() const { return badLuckPrize; }
    std::int32_t getBadLuckIndex() const;
    std::int32_t getBadLuckCount() const;
    std::int32_t getBadLuckId() const { return badLuckId; }

    // Statistics.
    void printStats();
    std::string getResultText() const;
    static double perDif(std::int64_t dif, std::int64_t total);

    // The steps of a spin and of the side features. Public so that tools and tests can drive
    // one step on a prepared grid; the screens use only the operations above.
    void newSpin();
    void shuffleIcons();
    std::uint8_t randomIcon();
    std::uint8_t randomIcon(std::int32_t& iconSum, const std::array<std::int32_t, 10>& iconFrequence);
    bool checkPrizes();
    bool addBonusState(std::int32_t code);
    // The bonus game a prize table's bonus code starts (its tens: 0 bonus 5, 1 bonus 1, 2 bonus
    // 2, 3 bonus 4); BET for a code that starts none.
    static SlotState bonusStateOfCode(std::int32_t code);
    void initBonus();
    void playSena();
    void randSena();
    void playBadLuck();
    static std::uint32_t toEpochTime(std::chrono::system_clock::time_point t);

    static constexpr std::uint32_t SENA_VALUE = 20000;
    static constexpr std::uint32_t DAILY_CREDIT_WAIT = 7200;  // seconds
    static constexpr std::uint32_t REWARD_CREDIT = 4000;
    static constexpr std::uint32_t START_CREDIT = 6000;
    static constexpr int MAX_SPIN_ATTEMPTS = 10001;
    static constexpr std::size_t MAX_PURCHASE_ID = 200;  // bytes
    static constexpr std::string_view PURCHASE_KEY_PREFIX = "PURCHASED.";

private:
    // A draw-to-icon table for one weight table and its cached sum. It answers exactly what the
    // walk over the weights answers, and is rebuilt whenever the weights or the sum differ from
    // the ones it was built for; a sum too large for the table falls back to the walk.
    struct IconLookup {
        std::array<std::int32_t, 10> weights{};
        std::int32_t sum = -1;
        bool usable = false;
        std::array<std::uint8_t, 1024> icon{};
    };
    static std::uint8_t walkIcon(const std::array<std::int32_t, 10>& iconFrequence, std::int32_t r);
    static const IconLookup& lookupFor(IconLookup& cache, std::int32_t sum,
                                       const std::array<std::int32_t, 10>& iconFrequence);

    void pay(std::uint32_t amount, std::int64_t& gameSum);
    std::int32_t settleBonus(std::uint32_t prize, std::int64_t& gameSum, std::int32_t& gameCount);
    std::uint32_t bonusUnit() const;
    void arrangeFive();
    std::uint32_t nowSeconds();
    std::uint32_t nextDailyCreditAt(std::uint32_t now);
    std::string statsLine(int index) const;
    void loadChecked();
    void loadOpenGame();
    void loadHistory();
    std::int32_t saveAfterOutsideCredit(const char* what, std::uint32_t value);
    void recordSpin();
    void noteSpinRow();

    Host host_;
    // The saved keys in order; save fills in the values. The first 22 are the lasting state,
    // then the open bonus game's keys, then the ids of purchases not yet saved.
    std::vector<PrefEntry> saveBatch_;
    std::vector<PrefKey> stateKeys_;
    std::vector<PrefKey> openGameKeys_;
    std::vector<PrefEntry> unsavedPurchases_;
    bool lastSaveOk_ = true;
    // The history, and its rows not yet stored (they go with every save until one succeeds).
    std::deque<SpinHistoryRow> history_;
    std::vector<SpinHistoryRow> unsavedRows_;
    std::uint32_t sessionFirstId_ = 1;
    bool spinRowOpen_ = false;  // the newest row is written again with each save of its spin's bonus game
    IconLookup lookupB1_;
    IconLookup lookupBx_;
};

}  // namespace engine
