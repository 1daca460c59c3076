#include "tools/shot_tour/shot_tour.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/toolkit_log.h"
#include "platform/loop/app.h"
#include "platform/settings/env_settings.h"
#include "tools/shot_tour/player.h"
#include "tools/shot_tour/stops.h"

namespace tour {

namespace {

// A stop that is not pictured within this much of the game's time will not be: the tour ends.
constexpr double kStopSeconds = 120.0;

struct Tour {
    std::string folder;
    std::vector<Stop> stops;
    std::size_t next = 0;
    double shootAt = -1.0;
    double stopSince = -1.0;  // when the stop `next` began
    bool prepared = false;
    // The window's shapes after each picture (VM_SHOT_TOUR_RESIZE), and how far through them the
    // stop is: at shape `reshaped`, or back at the first size once all are pictured.
    platform::SizeI opened;
    std::vector<platform::SizeI> reshapes;
    std::size_t reshaped = 0;
    bool reshaping = false;
    int framesAtShape = 0;
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
};

// VM_SHOT_TOUR_RESIZE="1024x768,2400x1080": after each picture the window is resized to each
// shape in turn and pictured again, then given its size back, as a player resizing the window
// in the middle of any screen would.
std::vector<platform::SizeI> reshapesFromEnvironment() {
    std::vector<platform::SizeI> shapes;
    const auto text = platform::settings::raw("VM_SHOT_TOUR_RESIZE");
    if (!text) return shapes;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view one = rest.substr(0, comma);
        const auto v = platform::settings::parseIntegers(one, 'x', 2, 1, 16384);
        if (!v) {
            platform::settings::refused("VM_SHOT_TOUR_RESIZE", *text, "WxH[,WxH...]", platform::toolkitLog);
            return {};
        }
        shapes.push_back({int((*v)[0]), int((*v)[1])});
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return shapes;
}

std::string sizeText(platform::SizeI s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// screen_<name>_<w>x<h>.png, the size being the window's as pictured.
void savePicture(platform::App& app, const Tour& tour, const std::string& name) {
    const platform::SizeI size = app.screenSize();
    const platform::Picture picture = app.backend().capture({0, 0, size.w, size.h});
    const std::string path = tour.folder + "/screen_" + name + "_" + sizeText(size) + ".png";
    std::string error;
    if (app.backend().writePng(picture, path, &error))
        platform::toolkitLog("Saved " + path);
    else
        platform::toolkitLog("Could not save " + path + ": " + error);
}

// One frame of the stop's resizing: pictures the shape the window has taken and asks for the
// next one. Answers true once the window has its first size again.
bool reshapeStep(platform::App& app, Tour& tour, const Stop& stop) {
    const bool back = tour.reshaped >= tour.reshapes.size();
    const platform::SizeI wanted = back ? tour.opened : tour.reshapes[tour.reshaped];
    // Offscreen the window takes its new size at once; a window manager may take a few frames.
    if (app.screenSize() != wanted && ++tour.framesAtShape < 60) return false;
    if (app.screenSize() != wanted)
        platform::toolkitLog("Screenshot tour: the window did not take the size " + sizeText(wanted));
    tour.framesAtShape = 0;
    if (back) return true;
    savePicture(app, tour, stop.name + "_resized");
    ++tour.reshaped;
    app.backend().resizeWindow(tour.reshaped < tour.reshapes.size() ? tour.reshapes[tour.reshaped] : tour.opened);
    return false;
}

// The tour cannot go on: it says why and ends the app, keeping the pictures it took.
void endEarly(platform::App& app, Tour& tour, const std::string& why) {
    const std::string at = tour.next < tour.stops.size() ? tour.stops[tour.next].name : "the end";
    tour.outcome->stoppedBy = why;
    platform::toolkitLog("Screenshot tour: " + why + "; the tour ends before " + at);
    tour.next = tour.stops.size();
    app.quit();
}

// One frame of the stop under way.
void step(platform::App& app, Tour& tour) {
    if (tour.next >= tour.stops.size()) return;
    Stop& stop = tour.stops[tour.next];
    if (tour.stopSince < 0.0) tour.stopSince = app.time();
    auto finishStop = [&] {
        tour.shootAt = -1.0;
        tour.stopSince = -1.0;
        tour.prepared = false;
        tour.reshaping = false;
        if (stop.after) stop.after(app);
        if (++tour.next >= tour.stops.size()) {
            tour.outcome->finished = true;
            app.quit();
        }
    };
    if (tour.reshaping) {
        if (reshapeStep(app, tour, stop)) finishStop();
        return;
    }
    if (tour.shootAt < 0.0) {
        if (stop.failed) {
            if (const std::string why = stop.failed(); !why.empty()) return endEarly(app, tour, why);
        }
        if (app.time() - tour.stopSince > kStopSeconds)
            return endEarly(app, tour, "the picture " + stop.name + " was not ready within " +
                                           std::to_string(int(kStopSeconds)) + " s");
        if (tour.next == 1 && app.currentScreen() != "MainMenu") return;  // the start screen's own 0.1 s
        if (!stop.screen.empty() && app.currentScreen() != stop.screen) {
            if (!app.screenChangePending()) app.openScreen(stop.screen);
            return;
        }
        if (!tour.prepared) {
            if (stop.readyToPrepare && !stop.readyToPrepare(app)) return;
            if (stop.prepare) stop.prepare(app);
            tour.prepared = true;
            // A preparation that plays spins may take a while: its settling starts next frame.
            if (stop.readyToPrepare) return;
        }
        if (stop.ready && !stop.ready(app)) return;
        tour.shootAt = app.time() + stop.settle;
    }
    if (app.time() < tour.shootAt) return;
    savePicture(app, tour, stop.name);
    if (tour.reshapes.empty()) {
        finishStop();
        return;
    }
    tour.reshaping = true;
    tour.reshaped = 0;
    app.backend().resizeWindow(tour.reshapes.front());
}

// The menus, each opened by name; the quit panel as the quit button opens it and left by "Stay".
void addMenuStops(std::vector<Stop>& stops) {
    stops.push_back({"start", "", nullptr, 0.0});  // taken on the very first frame, before the menu opens
    stops.push_back({"mainmenu", "MainMenu", nullptr, 2.0});
    stops.push_back({"quit", "", [](platform::App& a) { (void)tap(a, "Canvas/SafeArea/Quit"); }, 2.0,
                     [](platform::App& a) { (void)tap(a, "Canvas/QuitPanel/SafeArea/Panel/Cancel"); },
                     [](platform::App& a) { return shown(a, "Canvas/QuitPanel"); }});
    stops.push_back({"about", "About", nullptr, 1.0});
    stops.push_back({"store", "Store", nullptr, 2.0});
    stops.push_back({"prizelist", "Prize List", nullptr, 1.0});
}

// The spin history as the tour's spins left it, and the fairness screen opened from it.
void addRecordStops(std::vector<Stop>& stops) {
    stops.push_back({"history", "History", nullptr, 0.5});
    stops.push_back({"fairness", "", [](platform::App& a) { (void)tap(a, "Canvas/SafeArea/Fairness"); }, 0.5, nullptr,
                     [](platform::App& a) { return a.currentScreen() == "Fairness"; }});
}

}  // namespace

std::shared_ptr<const Outcome> startShotTour(platform::App& app, std::string folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto tour = std::make_shared<Tour>();
    tour->folder = std::move(folder);
    addMenuStops(tour->stops);
    // The pictures of spins and games are real spins: only when the tour is told it may make them.
    const bool spins = maySpin();
    addPlayScreenStops(tour->stops, spins);
    if (spins) addBonusStops(tour->stops);
    addRecordStops(tour->stops);
    tour->opened = app.screenSize();
    tour->reshapes = reshapesFromEnvironment();
    if (!tour->reshapes.empty() && !app.backend().resizeWindow(tour->opened)) {
        platform::toolkitLog("Screenshot tour: this window cannot be resized; VM_SHOT_TOUR_RESIZE is ignored");
        tour->reshapes.clear();
    }
    app.onEndOfFrame([&app, tour] { step(app, *tour); });
    return tour->outcome;
}

}  // namespace tour
