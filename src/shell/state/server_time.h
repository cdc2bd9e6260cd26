#pragma once

#include <QDateTime>
#include <cstdint>

#include "platform/clock.h"

namespace piecemeal {

/// The time of day in whole Unix seconds, on this device and on the server.
class ServerTime {
 public:
  explicit ServerTime(const Clock& _clock) : clock(_clock) {}

  std::int64_t GetCurrentUnixTime() const { return static_cast<std::int64_t>(clock.UnixTime()); }
  std::int64_t GetCurrentServerTime() const { return GetCurrentUnixTime() + serverTimeDelta; }

  /// That instant in the device's time zone.
  static QDateTime UnixTimeToDateTime(std::int64_t _unixtime) {
    return QDateTime::fromSecsSinceEpoch(_unixtime);
  }

  /// How far the server's clock is ahead; 0 until the first connect.
  std::int64_t serverTimeDelta = 0;

 private:
  const Clock& clock;
};

}  // namespace piecemeal
