#pragma once

#include <QString>
#include <cstdint>

namespace piecemeal {

struct Shell;

/// Where the device's clock stands in the happy-hour schedule, at the moment of construction.
class HappyHour {
 public:
  explicit HappyHour(const Shell& _shell);

  bool IsAhead() const { return secondsUntilStart > 0; }
  bool IsOpen() const { return open; }
  std::int64_t SecondsUntilStart() const { return secondsUntilStart; }

  /// The term with its date and time filled in, all in lower case.
  QString Announce(const QString& _term) const;

 private:
  const Shell& shell;
  std::int64_t secondsUntilStart = 0;
  bool open = false;
};

}  // namespace piecemeal
