#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace piecemeal {

/// Collects the log of the whole process, verbose lines included, for as long as it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  std::string Text() const;
  bool Contains(std::string_view _text) const { return Text().find(_text) != std::string::npos; }

 private:
  mutable std::mutex mutex;
  std::string text;
  bool wasVerbose;
};

}  // namespace piecemeal
