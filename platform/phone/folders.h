// Where the phone keeps the app's files: the per-user data folder (saved state, analytics events,
// crash reports, purchases not yet finished) and the temporary cache folder (shared pictures).
#pragma once

#include <filesystem>

namespace phone {

// The same folder as the saved state ($XDG_DATA_HOME or ~/.local/share, then "VorlaMokel/").
// Created when missing; the system's temporary folder when none can be had (logged).
std::filesystem::path userDataFolder();

// $XDG_CACHE_HOME/VorlaMokel/, else ~/.cache/VorlaMokel/. Created when missing.
std::filesystem::path cacheFolder();

}  // namespace phone
