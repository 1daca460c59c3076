// The templates of the award and bonus panels, in one place: each is a builder that fills a fresh
// top-level object of the play screen (named after the template) with its panel and answers it.
// The panel brings its own canvas, drawn through the camera above the play screen's (a sorting
// order above 0), reaches the play screen through bonus::PanelHost::find() and ends itself with
// EndBonus().
#pragma once

#include "play/manager.h"

namespace play {

struct PanelTemplates {
    PanelBuilder Bonus1, Bonus2, Bonus4, Bonus5, Bonus6, JackpotBonus, senaBonus;
};

// The templates the play screen's Manager is given.
const PanelTemplates& panelTemplates();

// Gives a Manager its templates.
void assignPanelTemplates(Manager& manager, const PanelTemplates& templates = panelTemplates());

}  // namespace play
