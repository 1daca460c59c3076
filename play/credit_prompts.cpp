// The credit prompts of the play screen: the not-enough-credits screen's answers, the result of
// the review request, and the offers made at the end of every presentation.
#include <string>

#include "platform/app.h"
#include "play/g_manager.h"
#include "play/play_host.h"

namespace play {

void gManager::OnMoreCreditsYesClick() {
    if (gm) gm->PlayButtonClick();
    if (view_.notEnoughCredits) view_.notEnoughCredits->hide();
    app().openScreen("Store");
}

void gManager::OnMoreCreditsNoClick() {
    if (gm) gm->PlayButtonClick();
    if (view_.notEnoughCredits) view_.notEnoughCredits->hide();
}

void gManager::CallInAppReview(int returnCall) { log(std::to_string(returnCall)); }

// The presentation's last step. The rewarded-interstitial offer and the interstitial schedule
// belong here; until they are built, the count of finished presentations still grows.
void gManager::EndOfSpinOffers() { ad = ad + 1; }

}  // namespace play
