#pragma once

#include <QString>
#include <cstdint>

namespace piecemeal {

struct Shell;

// Both take a time on the server's clock.

/// The day on this device's calendar, as in "3/7/24".
QString ShortDate(const Shell& _shell, std::int64_t _timestamp);

/// How long ago that was, or the day once a whole day has passed.
QString GetDateString(const Shell& _shell, std::int64_t _timestamp);

}  // namespace piecemeal
