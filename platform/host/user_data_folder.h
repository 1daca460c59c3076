// The per-user data folder, found the way SDL_GetPrefPath finds it on Linux:
// $XDG_DATA_HOME, else ~/.local/share, then the app's own folder.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/host.h"

namespace platform::host {

inline constexpr const char* APP_DATA_FOLDER = "VorlaMokel";

// The folder for the given environment values (empty or relative values are ignored, as the
// base-directory convention asks); empty when neither gives an absolute base.
std::filesystem::path userDataFolderFor(std::string_view xdgDataHome, std::string_view home);

// The folder for this user, created (mode 0700) when missing. Empty, with a log line, when no
// base folder is known or it cannot be created.
std::filesystem::path userDataFolder(engine::DebugLog* log = nullptr);

}  // namespace platform::host
