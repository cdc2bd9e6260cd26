/*
 * Maps relative paths to files under `root` and tests, reads, writes or removes them. The public
 * methods all go through Locate first, so a refused path touches no file.
 */
#include "platform/desktop/desktop_files.h"

#include "base/atomic_file.h"
#include "base/log.h"

namespace piecemeal {

namespace fs = std::filesystem;

std::optional<fs::path> DesktopFiles::Locate(const QString& _path) const {
  // Normalizing first folds inner dots: a/../b becomes b and is accepted, while a/../../b becomes
  // ../b and is refused. The test for empty must come before begin(), which can't be dereferenced
  // on an empty path.
  const fs::path relative = fs::path(_path.toStdString()).lexically_normal();
  if (relative.empty() || relative.is_absolute() || *relative.begin() == ".." ||
      _path.contains(QChar::Null)) {
    Log::Warning("Refused the path '{}', which is not inside the data folder.", _path);
    return std::nullopt;
  }
  return root / relative;
}

std::optional<QString> DesktopFiles::Resolve(const QString& _path) const {
  const auto file = Locate(_path);
  return file ? std::optional(QString::fromStdString(*file)) : std::nullopt;
}

bool DesktopFiles::Exists(const QString& _path) const {
  const auto file = Locate(_path);
  std::error_code ignored;
  return file && fs::is_regular_file(*file, ignored);
}

std::optional<std::string> DesktopFiles::Read(const QString& _path) const {
  const auto file = Locate(_path);
  return file ? ReadWholeFile(*file) : std::nullopt;
}

std::error_code DesktopFiles::Write(const QString& _path, std::string_view _bytes) {
  const auto file = Locate(_path);
  return file ? WriteFileAtomically(*file, _bytes)
              : std::make_error_code(std::errc::permission_denied);
}

void DesktopFiles::Remove(const QString& _path) {
  std::error_code ignored;
  if (const auto file = Locate(_path)) fs::remove(*file, ignored);
}

}  // namespace piecemeal
