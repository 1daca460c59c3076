/*
 * Builds the spin history screen and runs its paging. buildHistory creates the labels and buttons
 * once, empty where their text depends on the spins, and gives their pointers to a HistoryScreen
 * component. From then on first_ is the only paging state: the click handlers move it, and
 * showPage bounds it and rewrites the summary, rows, page text and button states from the engine's
 * history. The keyboard goes through the same handlers as the buttons. Leaving for another screen
 * needs the host, which start looks up before the first page is drawn.
 */
#include "history/history_screen.h"

#include <algorithm>

#include "assets/palette.h"
#include "fairness/fairness_figures.h"
#include "fairness/records_host.h"
#include "history/history_text.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "widgets/screen_fitting.h"

namespace history {

namespace g = layout;
namespace ui = widgets::ui;
using platform::GameObject;
using widgets::Language;

using widgets::labelOf;

void buildHistory(GameObject& root) {
    const ui::ScreenFrame frame = ui::screenFrame(root, ui::Backdrop::Plain);
    GameObject& safe = frame.safe;
    HistoryView v;
    ui::label(safe, "Title", "History|Histórico|Historial", g::kTitle,
              {g::kTitleSize, palette::textAccent, widgets::Font::Display});
    v.summary = &labelOf(ui::label(safe, "Summary", "", g::kSummary,
                                   {g::kSummarySize, palette::textLight, widgets::Font::BodyBold, platform::TextAlign::Center, false}));

    GameObject& panel = ui::panel(safe, "Panel", g::kPanel);
    static const char* HEADS[g::kColumns] = {"When|Quando|Cuándo",   "Lines × bet|Linhas × aposta|Líneas × apuesta",
                                             "Price|Preço|Precio",   "Won|Ganho|Ganado",
                                             "From|De onde|De dónde", "Credit after|Crédito depois|Crédito después"};
    for (int c = 0; c < g::kColumns; ++c) {
        // Column 4 lists the sources of a win and varies most in length, so it starts at the left
        // edge of its column; the heading must match the cells made below.
        const platform::TextAlign align = c == 4 ? platform::TextAlign::Left : platform::TextAlign::Center;
        ui::label(panel, "Head" + std::to_string(c), HEADS[c],
                  ui::centred({g::kColumnX[c], g::kHeadY}, {g::kColumnW[c], g::kRowH}),
                  {g::kHeadSize, palette::textAccent, widgets::Font::BodyBold, align, false});
    }
    for (int r = 0; r < g::kRows; ++r) {
        // Each row is a box of its own, so that showPage can hide the cells and the stripe
        // together. Row 0 stands at y 185 and row 8 at 185 - 8 * 50 = -215; a height of 44 in
        // steps of 50 leaves a gap of 6.
        GameObject& row = ui::box(panel, "Row" + std::to_string(r), ui::centred({0.f, g::kRowTopY - r * g::kRowStep},
                                                                                {g::kPanel.size.x - 60.f, g::kRowH}));
        if (r % 2 == 0) row.add<platform::Image>("", palette::rgb(0x2d1a5e, 0.55f)).setCornerRadius(10.f);
        for (int c = 0; c < g::kColumns; ++c) {
            const platform::TextAlign align = c == 4 ? platform::TextAlign::Left : platform::TextAlign::Center;
            const platform::Color colour = c == 3 ? palette::textMoney : palette::textLight;
            // The cell sits at y 0 because its position is relative to the row's box, while x uses
            // the same column centres as the headings.
            v.cells[r][c] = &labelOf(ui::label(row, "Cell" + std::to_string(c), "",
                                               ui::centred({g::kColumnX[c], 0.f}, {g::kColumnW[c], g::kRowH}),
                                               {g::kRowSize, colour, c == 3 ? widgets::Font::BodyBold : widgets::Font::Body,
                                                align, false}));
        }
    }
    v.empty = &labelOf(ui::label(panel, "Empty", "", g::kEmpty, {36.f, palette::lilac, widgets::Font::Body}));

    // The component comes before the buttons because their callbacks hold a reference to it. It
    // took a copy of v, so the controls made from here on must be stored through view(); writing
    // them to v would leave the component's pointers null.
    auto& screen = frame.canvas.add<HistoryScreen>(v);
    HistoryView& view = screen.view();
    ui::button(safe, "Back", "", widgets::kCornerButton, ui::ButtonStyle::Back, [&screen] { screen.OnBackClick(); });
    view.newer = ui::button(safe, "Newer", "Newer|Mais novos|Más nuevos", g::kNewer, ui::ButtonStyle::Secondary,
                            [&screen] { screen.OnNewerClick(); }, g::kButtonSize)
                     .get<platform::Button>();
    view.older = ui::button(safe, "Older", "Older|Mais antigos|Más antiguos", g::kOlder, ui::ButtonStyle::Secondary,
                            [&screen] { screen.OnOlderClick(); }, g::kButtonSize)
                     .get<platform::Button>();
    view.page = &labelOf(ui::label(safe, "Page", "", g::kPage, {g::kPageSize, palette::lilac, widgets::Font::Body}));
    ui::button(safe, "Fairness", "Fairness|Jogo justo|Juego justo", g::kFairness, ui::ButtonStyle::Accent,
               [&screen] { screen.OnFairnessClick(); }, g::kButtonSize);
}

void HistoryScreen::start() {
    host_ = fairness::RecordsHost::find();
    showPage();
}

// Redraws the whole page from first_. Everything that changes first_ must call this afterwards, as
// the bounds are applied here and not in every handler.
void HistoryScreen::showPage() {
    const Language language = widgets::languageForDevice(app().device().language());
    // Without a host there is no history to read, so the labels stay as they were built.
    if (host_ == nullptr) return;
    const engine::Slot& slot = host_->recordsSlot();
    const auto& rows = slot.spinHistory();
    const int count = static_cast<int>(rows.size());
    // Keeps first_ on an existing spin: with 20 spins the highest value is 19. The inner max keeps
    // the upper bound from becoming -1 when the history is empty, which std::clamp does not allow.
    first_ = std::clamp(first_, 0, std::max(0, count - 1));
    view_.summary->setText(summaryText(fairness::sessionSummary(rows, slot.sessionFirstSpinId()), language));
    for (int r = 0; r < g::kRows; ++r) {
        const int k = first_ + r;  // from the newest
        const bool shown = k < count;
        // The cell's parent is the row's box. It is set both ways on each redraw, since a row
        // hidden on a short last page must come back on a full one.
        view_.cells[r][0]->object().parent()->setShown(shown);
        if (!shown) continue;
        // The history is stored oldest first and shown newest first, so the index is mirrored.
        // With 20 spins and first_ 9, the top row has k = 9 and reads rows[10].
        const engine::SpinHistoryRow& row = rows[count - 1 - k];
        view_.cells[r][0]->setText(timeText(row.time, host_->recordsNow(), language));
        view_.cells[r][1]->setText(settingText(row));
        view_.cells[r][2]->setText(std::to_string(row.price));
        view_.cells[r][3]->setText(std::to_string(row.won()));
        view_.cells[r][4]->setText(sourcesText(row, language));
        view_.cells[r][5]->setText(std::to_string(row.creditAfter));
    }
    view_.empty->setText(count == 0 ? widgets::translateText("No spins yet: the spins you play are listed here.|Ainda "
                                                             "não há giros: os giros que jogar aparecem aqui.|Aún no "
                                                             "hay giros: los giros que juegues aparecerán aquí.",
                                                             language)
                                    : "");
    // One past the last spin shown, counted from the newest. With 20 spins and first_ 18 it is
    // min(20, 27) = 20, so the page reads "19–20 of 20" and Older is disabled.
    const int last = std::min(count, first_ + g::kRows);
    view_.page->setText(count == 0 ? ""
                                   : std::to_string(first_ + 1) + "–" + std::to_string(last) +
                                         widgets::translateText(" of | de | de ", language) + std::to_string(count));
    view_.newer->setInteractable(first_ > 0);
    view_.older->setInteractable(last < count);
}

void HistoryScreen::update() {
    const auto& in = app().input();
    if (in.keyPressed("Escape")) {
        OnBackClick();
        return;
    }
    // The handlers don't check whether there is a further page, so the keys obey the same button
    // states that showPage set.
    if ((in.keyPressed("Up") || in.keyPressed("PageUp")) && view_.newer->interactable()) OnNewerClick();
    if ((in.keyPressed("Down") || in.keyPressed("PageDown")) && view_.older->interactable()) OnOlderClick();
}

void HistoryScreen::OnBackClick() {
    if (host_ == nullptr) return;
    host_->play(sounds::Cue::ButtonClick);
    app().openScreen("Gameplay");
}

void HistoryScreen::OnNewerClick() {
    if (host_ != nullptr) host_->play(sounds::Cue::ButtonClick);
    // Stops at the newest spin when fewer than a full page lies before first_.
    first_ = std::max(0, first_ - g::kRows);
    showPage();
}

void HistoryScreen::OnOlderClick() {
    if (host_ != nullptr) host_->play(sounds::Cue::ButtonClick);
    // May step past the end of the history; showPage brings it back before any row is read.
    first_ += g::kRows;
    showPage();
}

void HistoryScreen::OnFairnessClick() {
    if (host_ == nullptr) return;
    host_->play(sounds::Cue::ButtonClick);
    // fairnessBackTo returns a reference into the host, so this assignment stores the way back
    // there. It is set before the screen is opened, ready for when that screen needs it.
    host_->fairnessBackTo() = "History";
    app().openScreen("Fairness");
}

}  // namespace history
