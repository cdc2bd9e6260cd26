#pragma once

#include <filesystem>

namespace piecemeal::server {

/// Marks a data folder as being served. Two servers on one folder would each have half of the
/// players. The system drops the mark with the process, however that ends.
class ServingLock {
 public:
  /// Throws when another server has the folder.
  explicit ServingLock(const std::filesystem::path& _dataFolder);
  ServingLock(const ServingLock&) = delete;
  ~ServingLock();

  static bool IsHeld(const std::filesystem::path& _dataFolder);

 private:
  int file;
};

}  // namespace piecemeal::server
