/*
 * Compares the scheduled start with the server time once, on construction, and words the
 * announcement of it.
 */
#include "catalogue/happy_hour.h"

#include "shell/language.h"
#include "shell/shell.h"
#include "shell/state/server_time.h"
#include "shell/state/service_info.h"

namespace piecemeal {

HappyHour::HappyHour(const Shell& _shell) : shell(_shell) {
  const ServiceInfo& service = shell.service;
  // Without a valid start time the defaults stand: neither ahead nor open.
  if (!service.happyHourTime.isValid()) return;
  secondsUntilStart =
      service.happyHourTime.toSecsSinceEpoch() - shell.serverTime.GetCurrentUnixTime();
  // With a period of 3600, a start 3599 seconds ago is open and one 3600 seconds ago is over.
  open = !IsAhead() && static_cast<double>(-secondsUntilStart) < service.happyHourOpenPeriod;
}

QString HappyHour::Announce(const QString& _term) const {
  const Language& language = shell.language;
  const QDateTime& start = shell.service.happyHourTime;
  return language.ToLower(shell.Translate(_term, {{"date", language.LongDay(start.date())},
                                                  {"time", language.TimeOfDay(start.time())}}));
}

}  // namespace piecemeal
