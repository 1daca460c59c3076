// Where the phone keeps the app's files: the per-user data folder (saved state, analytics events,
// crash reports, purchases not yet finished) and the temporary cache folder (shared pictures).
#pragma once

#include <filesystem>

namespace phone {

// The same folder as the saved state ($XDG_DATA_HOME or ~/.local/share, then "VorlaMokel/").
// Created when missing. When none can be had: "VorlaMokel-<uid>" in the system's temporary
// folder, made 0700 and used only when it is a real folder owned by this user and closed to
// others; else empty, and the services keep nothing (logged).
std::filesystem::path userDataFolder();
// The fallback above on its own.
std::filesystem::path privateTemporaryFolder();

// $XDG_CACHE_HOME/VorlaMokel/, else ~/.cache/VorlaMokel/, else "cache" inside the private
// temporary folder above. Created 0700 when missing, and used only when it is a real folder
// owned by this user (then closed to others); else empty, with a log line, and nothing is cached.
std::filesystem::path cacheFolder();

}  // namespace phone
