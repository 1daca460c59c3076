// The templates of the award and bonus panels, in one place: each is a builder that makes a
// fresh panel under the play screen's panel layer (a full-window interface object above the
// reels) and answers the panel's top object. A panel reaches the play screen through
// bonus::PanelHost::find() and ends itself with EndBonus().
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
