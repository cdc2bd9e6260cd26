#include "catalogue/happy_hour.h"

#include "platform/localization.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/state/server_time.h"
#include "shell/state/service_info.h"

namespace piecemeal {

HappyHour::HappyHour(const Shell& _shell) : shell(_shell) {
  const ServiceInfo& service = shell.service;
  if (!service.happyHourTime.isValid()) return;
  secondsUntilStart =
      service.happyHourTime.toSecsSinceEpoch() - shell.serverTime.GetCurrentUnixTime();
  open = !IsAhead() && static_cast<double>(-secondsUntilStart) < service.happyHourOpenPeriod;
}

QString HappyHour::Announce(const QString& _term) const {
  const QLocale locale = shell.platform.localization.Locale();
  const QDateTime& start = shell.service.happyHourTime;
  return locale.toLower(shell.Translate(_term, {{"date", locale.toString(start, "dddd, MMMM dd")},
                                                {"time", locale.toString(start, "h:mm AP")}}));
}

}  // namespace piecemeal
