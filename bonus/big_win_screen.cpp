/*
 * Runs the screen's timed steps as sequences: hide the controls, wait, show them again. Sharing
 * also changes the canvas mode around the capture and ends by hiding the screen, which the
 * continue press does at once.
 */
#include "bonus/big_win_screen.h"

#include <build_config.h>

#include "bonus/panel_host.h"
#include "services/social_share.h"

namespace bonus {

platform::Sequence BigWinScreen::WaitAnimation() {
    if (goObjectsToHide) goObjectsToHide->hide();
    co_await platform::wait(kControlsHiddenSeconds);
    if (goObjectsToHide) goObjectsToHide->show();
}

void BigWinScreen::onContinueClick() { object().hide(); }

void BigWinScreen::onShareClick() {
    if (PanelHost* host = PanelHost::find()) host->panelLog().line("Share click");
    startSequence(TakeScreenShot());
}

platform::Sequence BigWinScreen::TakeScreenShot() {
    if (goObjectsToHide) goObjectsToHide->hide();
    services::SocialShareOptions options;
    options.link = build_config::URL_APP_PAGE;
    // Drawn over the display for the capture, so the box is found in window pixels.
    if (canvas) canvas->setMode(platform::CanvasMode::Overlay);
    if (goCleanScreen) services::SocialShare::ShareScreenBox(*goCleanScreen, std::move(options));
    // The controls stay hidden and the overlay stays on for 0.3 seconds after the share call, not
    // just during it.
    co_await platform::wait(kCaptureSeconds);
    if (goObjectsToHide) goObjectsToHide->show();
    object().hide();
    if (canvas) canvas->setMode(platform::CanvasMode::Camera);
}

}  // namespace bonus
