#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace piecemeal {

class Files;

/// The device's copy of an instance's table.
struct StateFile {
  /// Nothing when there is no file, or none that holds a state.
  static std::optional<StateFile> Read(const Files& _files, int _instanceID);
  /// A failure is logged, and leaves the earlier copy as it was.
  void Write(Files& _files, int _instanceID) const;

  std::int64_t server_timestamp = 0;
  std::string state;
};

}  // namespace piecemeal
