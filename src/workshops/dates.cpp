/*
 * Turns server timestamps into short texts: a translated age below one day, and the calendar date
 * from there on.
 */
#include "workshops/dates.h"

#include <chrono>

#include "shell/language.h"
#include "shell/shell.h"
#include "shell/state/server_time.h"

namespace piecemeal {

QString ShortDate(const Shell& _shell, std::int64_t _timestamp) {
  return _shell.language.ShortDate(
      ServerTime::UnixTimeToDateTime(_timestamp - _shell.serverTime.serverTimeDelta).date());
}

QString GetDateString(const Shell& _shell, std::int64_t _timestamp) {
  using namespace std::chrono;
  const seconds age(_shell.serverTime.GetCurrentServerTime() - _timestamp);
  // A timestamp ahead of the server's clock gives a negative age and ends here too.
  if (age < hours(1)) return _shell.Translate("General/less_than_hour");
  if (age >= days(1)) return ShortDate(_shell, _timestamp);
  // Rounded down: 7199 seconds give 1 hour, 86399 give 23.
  return _shell.Translate("General/hours_ago",
                          {{"hours", QString::number(floor<hours>(age).count())}});
}

}  // namespace piecemeal
