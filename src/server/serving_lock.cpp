/*
 * Claims a data folder with an open-file-description lock on a file inside it, held for as long as
 * the ServingLock lives. IsHeld asks about that lock without taking it.
 */
#include "server/serving_lock.h"

#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace piecemeal::server {
namespace {

int OpenLockFile(const std::filesystem::path& _dataFolder) {
  const std::filesystem::path path = _dataFolder / "serving.lock";
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (file < 0) throw std::system_error(errno, std::generic_category(), path.string());
  return file;
}

struct flock WholeFile() {
  // The zeroes matter: start 0 and length 0 cover the file to its end, and the F_OFD commands
  // require l_pid to be 0.
  struct flock range{};
  range.l_type = F_WRLCK;
  return range;
}

}  // namespace

ServingLock::ServingLock(const std::filesystem::path& _dataFolder)
    : file(OpenLockFile(_dataFolder)) {
  // F_OFD_SETLK fails at once instead of waiting. The destructor does not run after a throw here,
  // so the file is closed by hand.
  if (struct flock range = WholeFile(); fcntl(file, F_OFD_SETLK, &range) != 0) {
    close(file);
    throw std::runtime_error("another server is using " + _dataFolder.string());
  }
}

ServingLock::~ServingLock() { close(file); }

bool ServingLock::IsHeld(const std::filesystem::path& _dataFolder) {
  const int lockFile = OpenLockFile(_dataFolder);
  struct flock range = WholeFile();
  // F_OFD_GETLK sets l_type to F_UNLCK when nothing conflicts, and otherwise describes the
  // conflicting lock in the range.
  const bool held = fcntl(lockFile, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
  close(lockFile);
  return held;
}

}  // namespace piecemeal::server
