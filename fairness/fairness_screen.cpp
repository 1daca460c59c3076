/*
 * Builds the screen that sets the machine's exact return beside the player's own, and fills it
 * from the running slot. buildFairness lays out the panels with empty labels, collects pointers to
 * them in a FairnessView and hands that to the FairnessScreen component. Its start then finds the
 * host, looks up the exact row for the current lines and bet, and writes the texts. It ends with
 * drawPlot, which turns the spin history into a band, grid and dots made of plain rectangles. The
 * back button and the Escape key leave by the same method.
 */
#include "fairness/fairness_screen.h"

#include <algorithm>
#include <cmath>

#include "assets/palette.h"
#include "fairness/fairness_figures.h"
#include "fairness/fairness_geometry.h"
#include "fairness/records_host.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "widgets/screen_fitting.h"

namespace fairness {

namespace g = layout;
using platform::GameObject;
using widgets::Language;
namespace ui = widgets::ui;

namespace {

using widgets::labelOf;

// A label the controller fills in the player's language when the screen is first shown.
platform::Label* slot(GameObject& parent, const std::string& name, const widgets::Place& p, float size,
                      platform::Color colour, widgets::Font font = widgets::Font::Body,
                      platform::TextAlign align = platform::TextAlign::Center) {
    // Created with no text, so a label that start does not reach stays blank.
    platform::Label& l = labelOf(ui::label(parent, name, "", p, {size, colour, font, align, false}));
    return &l;
}

// A plain coloured rectangle with its centre given in the parent's units; the whole plot is drawn
// with these. A radius of half the side turns a square into a round dot.
GameObject& rect(GameObject& parent, const std::string& name, platform::Vec2 centre, platform::Vec2 size,
                 platform::Color colour, float radius = 0.f) {
    GameObject& o = ui::box(parent, name, ui::centred(centre, size));
    o.add<platform::Image>("", colour).setCornerRadius(radius);
    return o;
}

}  // namespace

// Creates the objects and wires them up without reading any game data. Each label whose text
// depends on the slot or the history goes into v, and the component is added after the last of
// them is set.
void buildFairness(GameObject& root) {
    const ui::ScreenFrame frame = ui::screenFrame(root, ui::Backdrop::Plain);
    GameObject& safe = frame.safe;
    FairnessView v;
    ui::label(safe, "Title", "Fairness|Jogo justo|Juego justo", g::kTitle,
              {g::kTitleSize, palette::textAccent, widgets::Font::Display});
    v.setting = slot(safe, "Setting", g::kSetting, g::kSettingSize, palette::textLight);

    GameObject& exact = ui::panel(safe, "Exact", g::kExactPanel);
    ui::label(exact, "Heading", "This machine's exact return|O retorno exato desta máquina|El retorno exacto de esta máquina",
              g::kExactHeading, {g::kHeadingSize, palette::textAccent, widgets::Font::BodyBold});
    v.exact = slot(exact, "Value", g::kExactValue, g::kExactValueSize, palette::textMoney, widgets::Font::BodyBold);
    ui::label(exact, "Caption",
              "of every credit bet, paid back in the long run|de cada crédito apostado, devolvido a longo prazo|"
              "de cada crédito apostado, devuelto a largo plazo",
              g::kExactCaption, {g::kCaptionSize, palette::lilac, widgets::Font::Body});
    const char* heads[2] = {"Where it comes from|De onde vem|De dónde viene", "How often|Com que frequência|Con qué frecuencia"};
    // Column 0 lists the sources of the return and column 1 the chances. Both share the geometry
    // below and differ in row count, 11 against 7, which the view's label arrays must be able to
    // hold.
    for (int c = 0; c < 2; ++c) {
        ui::label(exact, c == 0 ? "SourcesHeading" : "ChancesHeading", heads[c],
                  ui::centred({g::kColumnX[c], g::kColumnHeadY}, {g::kColumnW, g::kRowH + 6}),
                  {g::kRowSize + 3, palette::textAccent, widgets::Font::BodyBold});
        const int rows = c == 0 ? g::kPartRows : g::kChanceRows;
        for (int r = 0; r < rows; ++r) {
            // Rows go down from 52 in steps of 31, so the eleventh source stands at 52 - 310 =
            // -258, still inside the panel, whose lower edge is at -320.
            const float y = g::kRowTopY - r * g::kRowStep;
            const std::string id = std::to_string(r);
            // For the left column the name box runs from -455 to -135 and the value box from -235
            // to -15. They share 100 units, so it is the left and right alignment that keeps the
            // two texts apart.
            const widgets::Place name = ui::centred({g::kColumnX[c] - 60.f, y}, {g::kColumnW - 120.f, g::kRowH});
            const widgets::Place value = ui::centred({g::kColumnX[c] + g::kColumnW / 2 - 110.f, y}, {220.f, g::kRowH});
            // References to the view's own pointers, so the assignments below store the new labels
            // in v.
            platform::Label*& nameSlot = c == 0 ? v.sourceNames[r] : v.chanceNames[r];
            platform::Label*& valueSlot = c == 0 ? v.sourceValues[r] : v.chanceValues[r];
            nameSlot = slot(exact, (c == 0 ? "PartName" : "ChanceName") + id, name, g::kRowSize, palette::textLight,
                            widgets::Font::Body, platform::TextAlign::Left);
            valueSlot = slot(exact, (c == 0 ? "PartValue" : "ChanceValue") + id, value, g::kRowSize, palette::textMoney,
                             widgets::Font::BodyBold, platform::TextAlign::Right);
        }
    }

    GameObject& player = ui::panel(safe, "Player", g::kPlayerPanel);
    ui::label(player, "Heading", "Your return|O seu retorno|Tu retorno", g::kPlayerHeading,
              {g::kHeadingSize, palette::textAccent, widgets::Font::BodyBold});
    v.player = slot(player, "Value", g::kPlayerValue, g::kPlayerValueSize, palette::textMoney, widgets::Font::BodyBold);
    v.playerCaption = slot(player, "Caption", g::kPlayerCaption, g::kCaptionSize, palette::lilac);
    // Left empty here; drawPlot adds its children, as their number and places depend on the
    // history.
    v.plot = &ui::box(player, "Plot", g::kPlot);
    ui::label(player, "Legend",
              "Dots: your return after so many spins. Shaded: the exact return ± 1.96 standard deviations of that "
              "many spins.|Pontos: o seu retorno após tantos giros. Faixa: o retorno exato ± 1,96 desvios-padrão "
              "desse número de giros.|Puntos: tu retorno tras tantos giros. Franja: el retorno exacto ± 1,96 "
              "desviaciones típicas de esa cantidad de giros.",
              g::kLegend, {g::kLegendSize, palette::lilac, widgets::Font::Body});

    ui::label(safe, "Note",
              "Exact long-run figures computed from the game's own tables and rules; jackpots at their long-run "
              "average. Credits are play money.|Números exatos a longo prazo, calculados com as tabelas e regras do "
              "próprio jogo; jackpots pela média a longo prazo. Os créditos são dinheiro de brincadeira.|Cifras "
              "exactas a largo plazo, calculadas con las tablas y reglas del propio juego; jackpots por su media a "
              "largo plazo. Los créditos son dinero de juguete.",
              g::kNote, {g::kNoteSize, palette::textLight, widgets::Font::Body});

    auto& screen = frame.canvas.add<FairnessScreen>(v);
    // The click handler holds a reference to the component, so the component must live as long as
    // the button can be clicked.
    ui::button(safe, "Back", "", widgets::kCornerButton, ui::ButtonStyle::Back, [&screen] { screen.OnBackClick(); });
}

// Fills every label of the view, then draws the plot. The host is checked before its slot is read;
// with no host the labels stay blank and no plot is drawn.
void FairnessScreen::start() {
    host_ = RecordsHost::find();
    const Language language = widgets::languageForDevice(app().device().language());
    auto tr = [language](const std::string& text) { return widgets::translateText(text, language); };
    if (host_ == nullptr) return;
    const engine::Slot& slot = host_->recordsSlot();
    // setBet stores a bet without a range test, so both values are clamped here to the 25 lines
    // and 10 bets for which the table is asked.
    const int lines = std::clamp<int>(slot.getLines(), 1, 25);
    const int bet = std::clamp<int>(slot.getBet(), 1, 10);
    const bool useSena = slot.USE_SENA;
    // The table is chosen by the same two switches that turn the Sena and the dice game on in the
    // engine, so the figures match the features in play.
    const ParRow& row = parTable(useSena, slot.USE_DICE).at(lines, bet);

    // The spaces inside the translated pieces separate them from the numbers: 25 lines at a bet of
    // 4 read "25 lines × bet 4: a spin costs 100 credits".
    view_.setting->setText(std::to_string(lines) + tr(" lines × bet | linhas × aposta | líneas × apuesta ") +
                           std::to_string(bet) + tr(": a spin costs |: um giro custa |: un giro cuesta ") +
                           std::to_string(lines * bet) + tr(" credits| créditos| créditos"));
    view_.exact->setText(percentText(row.rtp, language));
    const auto sources = returnSources(row, lines, bet, useSena);
    // Runs over the label rows rather than the sources, so spare rows are blanked. With fewer than
    // 25 lines at most 7 are used. A source beyond the last row would not be shown, so a new one
    // in returnSources needs a larger kPartRows too.
    for (std::size_t r = 0; r < view_.sourceNames.size(); ++r) {
        const bool used = r < sources.size();
        view_.sourceNames[r]->setText(used ? tr(sources[r].name) : "");
        view_.sourceValues[r]->setText(used ? percentText(sources[r].share, language) : "");
    }
    view_.chanceNames[0]->setText(tr("A spin pays something|Um giro paga algo|Un giro paga algo"));
    view_.chanceValues[0]->setText(percentText(row.hitFrequency, language));
    static const char* GAMES[6] = {"Bonus 1 starts|Bônus 1 começa|Empieza el bono 1",
                                   "Bonus 2 starts|Bônus 2 começa|Empieza el bono 2",
                                   "Bonus 3 (via 2)|Bônus 3 (via 2)|Bono 3 (vía 2)",
                                   "Bonus 4 starts|Bônus 4 começa|Empieza el bono 4",
                                   "Bonus 5 starts|Bônus 5 começa|Empieza el bono 5",
                                   "Bonus 6 starts|Bônus 6 começa|Empieza el bono 6"};
    // Row 0 holds the hit frequency, so game numbers 1 to 6 serve directly as row numbers and as
    // indexes into triggers, while GAMES counts from 0. A game with no chance at this setting
    // reads "never".
    for (int game = 1; game <= 6; ++game) {
        view_.chanceNames[game]->setText(tr(GAMES[game - 1]));
        view_.chanceValues[game]->setText(oneInText(row.triggers[game], language));
    }
    drawPlot(language);
}

// Needs a host, which start has checked. It adds children to the plot box without removing earlier
// ones, so a second call would stack another set on the first.
void FairnessScreen::drawPlot(Language language) {
    auto tr = [language](const std::string& text) { return widgets::translateText(text, language); };
    const engine::Slot& slot = host_->recordsSlot();
    const auto& history = slot.spinHistory();
    const ParTable& table = parTable(slot.USE_SENA, slot.USE_DICE);
    const auto points = returnOverHistory(history, table, g::kPlotPoints);
    GameObject& plot = *view_.plot;
    const platform::Vec2 size = g::kPlot.size;
    // An empty history yields no points; leaving here protects the back() call below and the
    // division by last.spins in xOf.
    if (points.empty()) {
        view_.player->setText("—");
        view_.playerCaption->setText(tr("no spins in the history yet|ainda não há giros no histórico|"
                                        "aún no hay giros en el historial"));
        ui::label(plot, "Empty",
                  tr("Play a few spins and your own return shows here.|Jogue alguns giros e o seu retorno aparece "
                     "aqui.|Juega unos giros y tu retorno aparecerá aquí."),
                  ui::centred({0.f, 0.f}, size), {g::kCaptionSize, palette::textLight, widgets::Font::Body});
        return;
    }
    // The last point covers the whole history, so its share is the player's overall return and its
    // spin count is the number of rows.
    const ReturnPoint& last = points.back();
    view_.player->setText(percentText(last.player, language, 1));
    view_.playerCaption->setText(tr("over your last |nos seus últimos |en tus últimos ") + std::to_string(last.spins) +
                                 tr(" spins| giros| giros"));

    // The vertical scale: whole hundreds of percent, at least 0 to 200 %, at most 0 to 500 %.
    double top = 2.0;
    // The expected return counts one and a half times, which leaves room above its line. The
    // band's upper edge is not considered, so a wide early band may be cut off at the top.
    for (const ReturnPoint& p : points) top = std::max({top, p.player, p.expected * 1.5});
    // The small subtraction keeps a rounding error just above a whole number from adding another
    // 100 %: 2.4 gives 3, 3.0 stays 3, and 7.2 is held at 5.
    top = std::min(5.0, std::ceil(top - 1e-9));
    const float left = -size.x / 2, bottom = -size.y / 2;
    // Shares outside the scale land on the nearest edge, such as a band whose low end is below
    // zero. With top at 3, a share of 1.5 lies halfway up, at y = 0.
    auto yOf = [&](double share) { return bottom + static_cast<float>(std::clamp(share / top, 0.0, 1.0)) * size.y; };
    // Spin 0 is the left edge and the last spin the right one: 50 of 200 spins give -200 + 400 *
    // 0.25 = -100.
    auto xOf = [&](int spins) { return left + size.x * static_cast<float>(spins) / static_cast<float>(last.spins); };

    rect(plot, "Frame", {0.f, 0.f}, size, palette::rgb(0x0e0820, 0.55f), 6.f);
    ui::label(plot, "Spins", "1", ui::centred({left, bottom - 18.f}, {60.f, 26.f}),
              {g::kAxisSize, palette::lilac, widgets::Font::Body});
    // The box is 160 wide and centred 80 short of the right edge, so its right-aligned text ends
    // level with the plot.
    ui::label(plot, "SpinsLast", std::to_string(last.spins) + tr(" spins| giros| giros"),
              ui::centred({left + size.x - 80.f, bottom - 18.f}, {160.f, 26.f}),
              {g::kAxisSize, palette::lilac, widgets::Font::Body, platform::TextAlign::Right, false});

    // The band and the expected return, one column per point; then the scale's lines and the
    // player's dots on top.
    int previous = 0;
    // Each column reaches from the previous point's spin count to its own; the first begins at 0,
    // so the columns cover the full width.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ReturnPoint& p = points[i];
        const float x0 = xOf(previous), x1 = xOf(p.spins);
        const float lo = yOf(p.low), hi = yOf(p.high);
        // Both ends can be clamped to the same edge, or the band can have no width; then there is
        // nothing to draw.
        if (hi > lo) {
            // A little wider than its share, so the columns join into one band.
            rect(plot, "Band" + std::to_string(i), {(x0 + x1) / 2, (lo + hi) / 2}, {x1 - x0 + 2.f, hi - lo},
                 palette::rgb(0x1b5a63));  // opaque: the overlapping columns show no seams
        }
        rect(plot, "Expected" + std::to_string(i), {(x0 + x1) / 2, yOf(p.expected)}, {std::max(1.f, x1 - x0), 3.f},
             palette::pumpkin);
        previous = p.spins;
    }
    // top is a whole number, so the last line falls on the upper edge. The line at 100 %, where
    // the player gets back exactly what was spent, is drawn stronger than the others.
    for (int h = 0; h <= static_cast<int>(top); ++h) {
        const float y = yOf(h);
        rect(plot, "Grid" + std::to_string(h), {0.f, y}, {size.x, 2.f}, palette::rgb(0xc7b2f0, h == 1 ? 0.6f : 0.25f));
        // The label box ends 6 units left of the plot, and right alignment lines the numbers up
        // along that side.
        ui::label(plot, "Axis" + std::to_string(h), std::to_string(h * 100) + " %",
                  ui::centred({left - g::kAxisLabelW / 2 - 6.f, y}, {g::kAxisLabelW, 26.f}),
                  {g::kAxisSize, palette::lilac, widgets::Font::Body, platform::TextAlign::Right, false});
    }
    // A loop of its own, so that every dot is created after all the columns and grid lines and
    // none of them covers it.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ReturnPoint& p = points[i];
        rect(plot, "Dot" + std::to_string(i), {xOf(p.spins), yOf(p.player)}, {g::kDotSize, g::kDotSize},
             palette::moonPale, g::kDotSize / 2);
    }
    plotted_ = static_cast<int>(points.size());
}

// Escape takes the same way out as the back button, click sound included.
void FairnessScreen::update() {
    if (app().input().keyPressed("Escape")) OnBackClick();
}

// Without a host there is neither a sound player nor a screen to go back to, so the call does
// nothing. An empty return name leads to "Gameplay".
void FairnessScreen::OnBackClick() {
    if (host_ == nullptr) return;
    host_->play(sounds::Cue::ButtonClick);
    const std::string back = host_->fairnessBackTo().empty() ? "Gameplay" : host_->fairnessBackTo();
    app().openScreen(back);
}

}  // namespace fairness
