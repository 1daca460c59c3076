#include "play/panel_templates.h"

#include "play/placeholder_panel.h"

namespace play {

// One line per template: a bonus or award screen takes its place by naming its builder here.
const PanelTemplates& panelTemplates() {
    static const PanelTemplates templates{
        .Bonus1 = [](platform::GameObject& parent) -> platform::GameObject& { return buildPlaceholderPanel(parent, PlaceholderKind::Bonus1); },
        .Bonus2 = [](platform::GameObject& parent) -> platform::GameObject& { return buildPlaceholderPanel(parent, PlaceholderKind::Bonus2); },
        .Bonus4 = [](platform::GameObject& parent) -> platform::GameObject& { return buildPlaceholderPanel(parent, PlaceholderKind::Bonus4); },
        .Bonus5 = [](platform::GameObject& parent) -> platform::GameObject& { return buildPlaceholderPanel(parent, PlaceholderKind::Bonus5); },
        .Bonus6 = [](platform::GameObject& parent) -> platform::GameObject& { return buildPlaceholderPanel(parent, PlaceholderKind::Bonus6); },
        .JackpotBonus = [](platform::GameObject& parent) -> platform::GameObject& { return buildPlaceholderPanel(parent, PlaceholderKind::Jackpot); },
        .senaBonus = [](platform::GameObject& parent) -> platform::GameObject& { return buildPlaceholderPanel(parent, PlaceholderKind::Sena); },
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
