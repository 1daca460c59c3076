// Where the phone keeps the app's files: the per-user data folder (saved state, analytics events,
// crash reports, purchases not yet finished) and the temporary cache folder (shared pictures).
#pragma once

#include <filesystem>

namespace phone {

// $VM_DATA_DIR when set, else $XDG_DATA_HOME/VorlaMokel/, else ~/.local/share/VorlaMokel/.
// Created when missing.
std::filesystem::path userDataFolder();

// $XDG_CACHE_HOME/VorlaMokel/, else ~/.cache/VorlaMokel/. Created when missing.
std::filesystem::path cacheFolder();

}  // namespace phone
