/*
 * Writes new bytes to a temporary file beside the target, syncs it, renames it over the target and
 * then syncs the folder, so that the data is on disk before the name points to it; reading takes
 * the whole file in one go.
 */
#include "base/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace piecemeal {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteAndSync(int _file, std::string_view _bytes) {
  while (!_bytes.empty()) {
    // A write may take only part of the bytes, so the loop drops what went out and continues. An
    // interrupted call is repeated.
    const ssize_t written = write(_file, _bytes.data(), _bytes.size());
    if (written < 0 && errno != EINTR) return LastError();
    if (written > 0) _bytes.remove_prefix(written);
  }
  return fsync(_file) == 0 ? std::error_code() : LastError();
}

/// A rename is durable only once its folder is.
std::error_code SyncFolder(const fs::path& _folder) {
  const int folder = open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return LastError();
  // With no bytes to write, only the fsync runs.
  const std::error_code error = WriteAndSync(folder, {});
  close(folder);
  return error;
}

}  // namespace

std::error_code WriteFileAtomically(const fs::path& _path, std::string_view _bytes) {
  const fs::path folder = _path.has_parent_path() ? _path.parent_path() : ".";
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return error;

  // A rename cannot cross file systems, so the temporary shares the target's folder.
  std::string temporary = _path.string() + ".part-XXXXXX";
  const int file = mkostemp(temporary.data(), O_CLOEXEC);
  if (file < 0) return LastError();
  error = WriteAndSync(file, _bytes);
  close(file);
  if (!error) fs::rename(temporary, _path, error);
  // The new file is already in place here, so a failure concerns only the durability of its name.
  if (!error) return SyncFolder(folder);
  unlink(temporary.c_str());
  return error;
}

std::optional<std::string> ReadWholeFile(const fs::path& _path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(_path, error);
  if (error) return std::nullopt;
  std::string bytes(size, '\0');
  std::ifstream file(_path, std::ios::binary);
  // A file that shrank since its size was taken fails here, too.
  if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

}  // namespace piecemeal
