#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace piecemeal {

/// Replaces the file, making its folders as needed. Whenever the process or the machine stops, the
/// file holds all of the old bytes or all of the new. Only its owner can read it.
[[nodiscard]] std::error_code WriteFileAtomically(const std::filesystem::path& _path,
                                                  std::string_view _bytes);

/// Nothing when the path is not a readable regular file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& _path);

}  // namespace piecemeal
