/*
 * Keeps the one table that pairs each bonus or award panel with its builder, and copies that table
 * into a Manager field by field.
 */
#include "play/panel_templates.h"

#include "bonus/award_screens.h"
#include "bonus/bonus1_script.h"
#include "bonus/bonus2_script.h"
#include "bonus/bonus4_script.h"
#include "bonus/bonus5_script.h"
#include "bonus/bonus6_script.h"

namespace play {

// One line per template: a bonus or award screen takes its place by naming its builder here.
const PanelTemplates& panelTemplates() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The entries must follow the order of the struct's fields.
    static const PanelTemplates templates{
        .Bonus1 = bonus::buildBonus1,
        .Bonus2 = bonus::buildBonus2,
        .Bonus4 = bonus::buildBonus4,
        .Bonus5 = bonus::buildBonus5,
        .Bonus6 = bonus::buildBonus6,
        .JackpotBonus = bonus::buildJackpotBonus,
        .senaBonus = bonus::buildSenaBonus,
    };
    return templates;
}

void assignPanelTemplates(Manager& manager, const PanelTemplates& templates) {
    // A template added to the struct needs a line here too.
    manager.Bonus1 = templates.Bonus1;
    manager.Bonus2 = templates.Bonus2;
    manager.Bonus4 = templates.Bonus4;
    manager.Bonus5 = templates.Bonus5;
    manager.Bonus6 = templates.Bonus6;
    manager.JackpotBonus = templates.JackpotBonus;
    manager.senaBonus = templates.senaBonus;
}

}  // namespace play
