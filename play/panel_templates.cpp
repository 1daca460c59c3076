#include "play/panel_templates.h"

#include "bonus/award_screens.h"
#include "play/placeholder_panel.h"

namespace play {

namespace {
// A game whose own screen is still to come.
template <PlaceholderKind kind>
platform::GameObject& placeholder(platform::GameObject& root) {
    return buildPlaceholderPanel(root, kind);
}
}  // namespace

// One line per template: a bonus or award screen takes its place by naming its builder here.
const PanelTemplates& panelTemplates() {
    static const PanelTemplates templates{
        .Bonus1 = placeholder<PlaceholderKind::Bonus1>,
        .Bonus2 = placeholder<PlaceholderKind::Bonus2>,
        .Bonus4 = placeholder<PlaceholderKind::Bonus4>,
        .Bonus5 = placeholder<PlaceholderKind::Bonus5>,
        .Bonus6 = placeholder<PlaceholderKind::Bonus6>,
        .JackpotBonus = bonus::buildJackpotBonus,
        .senaBonus = bonus::buildSenaBonus,
    };
    return templates;
}

void assignPanelTemplates(Manager& manager, const PanelTemplates& templates) {
    manager.Bonus1 = templates.Bonus1;
    manager.Bonus2 = templates.Bonus2;
    manager.Bonus4 = templates.Bonus4;
    manager.Bonus5 = templates.Bonus5;
    manager.Bonus6 = templates.Bonus6;
    manager.JackpotBonus = templates.JackpotBonus;
    manager.senaBonus = templates.senaBonus;
}

}  // namespace play
