#pragma once

#include <QTemporaryDir>
#include <filesystem>

namespace piecemeal {

/// A new, empty folder that is removed with this object.
class TempFolder {
 public:
  std::filesystem::path Path() const { return folder.path().toStdString(); }
  std::filesystem::path operator/(const std::filesystem::path& _name) const {
    return Path() / _name;
  }

 private:
  QTemporaryDir folder;
};

}  // namespace piecemeal
