/*
 * Redirects the log into a string under a mutex, since any thread may log, and puts the earlier
 * verbosity back at the end.
 */
#include "support/log_capture.h"

#include "base/log.h"

namespace piecemeal {

LogCapture::LogCapture() : wasVerbose(Log::IsVerbose()) {
  Log::SetVerbose(true);
  Log::Redirect([this](Log::Level, std::string_view _line) {
    const std::scoped_lock lock(mutex);
    text.append(_line).append("\n");
  });
}

LogCapture::~LogCapture() {
  Log::Redirect({});
  Log::SetVerbose(wasVerbose);
}

std::string LogCapture::Text() const {
  const std::scoped_lock lock(mutex);
  return text;
}

}  // namespace piecemeal
