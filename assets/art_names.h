// Names of the game's pictures, relative to the asset root (VM_ASSET_ROOT, see
// assets/CMakeLists.txt). Screens take every sprite name from here, so a picture is renamed in one
// place. The pictures themselves are written by assets/art_src/make_art.py.
#pragma once

#include <string>
#include <vector>

namespace art {

inline constexpr int kIconCount = 10;  // icon ids 0..9
inline constexpr int kRowCount = 3;    // reel rows: 0 top, 1 middle, 2 bottom

// The reel icons. Each row has its own set (shaded like the drum of a reel) and an enlarged set for
// winning cells: the play screen's Upper/Mid/DownSprites are icon(0/1/2, id) and its
// ...SpritesLarge are iconLarge(0/1/2, id). All are 200 x 200.
inline std::string icon(int row, int id) {
    return "art/icons/row" + std::to_string(row) + "/icon_" + std::to_string(id) + ".svg";
}
inline std::string iconLarge(int row, int id) {
    return "art/icons/row" + std::to_string(row) + "_large/icon_" + std::to_string(id) + ".svg";
}
// The picture of a cell by its position number (row * 5 + reel, 0..14).
inline std::string iconForCell(int position, int id, bool large = false) {
    return large ? iconLarge(position / 5, id) : icon(position / 5, id);
}
// An icon without its tile (prize list, bonus screens), 200 x 200.
inline std::string iconBare(int id) { return "art/icons/bare/icon_" + std::to_string(id) + ".svg"; }

// Backgrounds: the full night scene (moon, castle, house, trees, bats) for the menus, and a
// quieter sky for busy screens. Each at 16:9 (1600 x 900) and wide (2400 x 1080, 20:9); draw the one
// nearer the window's shape, scaled to cover it.
inline constexpr const char* kNightScene = "art/backgrounds/night_16x9.svg";
inline constexpr const char* kNightSceneWide = "art/backgrounds/night_wide.svg";
inline constexpr const char* kPlainNight = "art/backgrounds/plain_16x9.svg";
inline constexpr const char* kPlainNightWide = "art/backgrounds/plain_wide.svg";
inline const char* nightScene(float aspect) { return aspect > 2.0f ? kNightSceneWide : kNightScene; }
inline const char* plainNight(float aspect) { return aspect > 2.0f ? kPlainNightWide : kPlainNight; }

// Every picture named above, for checks that they all exist.
inline std::vector<std::string> allNames() {
    std::vector<std::string> names = {kNightScene, kNightSceneWide, kPlainNight, kPlainNightWide};
    for (int id = 0; id < kIconCount; ++id) {
        for (int row = 0; row < kRowCount; ++row) {
            names.push_back(icon(row, id));
            names.push_back(iconLarge(row, id));
        }
        names.push_back(iconBare(id));
    }
    return names;
}

}  // namespace art
