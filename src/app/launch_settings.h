#pragma once

#include <filesystem>
#include <string>

#include "shell/app_settings.h"

namespace piecemeal {

/// Reads the settings file, writing a commented one when there is none. `_serverFlag`, unless it is
/// empty, wins over the file. Throws `SettingsError` when either is wrong.
AppSettings LoadAppSettings(const std::filesystem::path& _file, const std::string& _serverFlag);

}  // namespace piecemeal
