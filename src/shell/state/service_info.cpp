/*
 * Takes the service's settings from the connect reply, among them the happy hour schedule, and
 * builds the paths of pictures. The schedule is merged with what is known: a missing one changes
 * nothing, an empty one clears both values, and otherwise only the values present are replaced.
 */
#include "shell/state/service_info.h"

#include <QLocale>
#include <QRegularExpression>

#include "base/json.h"
#include "base/log.h"

namespace piecemeal {

namespace {

/// Reads "Mar 07 2026 9:30:00 -05:00"; anything else gives an invalid time.
QDateTime ParseHappyHourTime(const QString& _text) {
  // The anchors make the whole text match. Without a match the captures are empty, so the date and
  // time below turn out invalid.
  static const QRegularExpression PARTS(
      R"(\A(\w{3} \d\d \d{4}) (\d\d?:\d\d:\d\d) ([+-])([01]?\d):([0-5]\d)\z)");
  constexpr int MINUTE = 60;
  constexpr int HOUR = 60 * MINUTE;

  const QRegularExpressionMatch match = PARTS.match(_text);
  // The C locale reads English month names whatever the user's language.
  const QDate date = QLocale::c().toDate(match.captured(1), "MMM dd yyyy");
  const QTime time = QLocale::c().toTime(match.captured(2), "H:mm:ss");
  if (!date.isValid() || !time.isValid()) return {};
  // "-05:00" gives 5 * 3600 = 18000 seconds, negated below, so 9:30 there is 14:30 UTC.
  const int offset = match.captured(4).toInt() * HOUR + match.captured(5).toInt() * MINUTE;
  return QDateTime(date, time, Qt::OffsetFromUTC, match.captured(3) == "-" ? -offset : offset)
      .toLocalTime();
}

// Folder "a" and puzzle 12 give "a/12.jpg".
QString JpegPath(const QString& _folder, int _puzzleID) {
  return _folder + '/' + QString::number(_puzzleID) + ".jpg";
}

}  // namespace

void ServiceInfo::Read(const Json& _connectReply) {
  contact_url = _connectReply["contact_url"].Text();
  create_open_puzzle_period = _connectReply["create_open_puzzle_period"].Int();
  puzzle_images_dir = _connectReply["puzzle_images_dir"].Text();
  puzzle_thumbnails_dir = _connectReply["puzzle_thumbnails_dir"].Text();

  const Json schedule = _connectReply["connect_json"];
  if (!schedule.Exists()) return;
  // The service says nothing of a happy hour that it no longer holds, or that was called off.
  if (schedule.Count() == 0) {
    happyHourTime = {};
    happyHourOpenPeriod = 0;
  }
  if (const Json time = schedule["happy_hour_time"]; time.Exists()) {
    // A time that cannot be read leaves the former one in place.
    if (const QDateTime parsed = ParseHappyHourTime(time.Text()); parsed.isValid()) {
      happyHourTime = parsed;
    } else {
      Log::Warning("Could not parse to DateTime: {}", time.Text());
    }
  }
  if (const Json period = schedule["happy_hour_open_period"]; period.Exists()) {
    happyHourOpenPeriod = period.Double();
  }
  Log::Info("Happy hour time: {}, open period: {}", happyHourTime.toString(Qt::ISODate),
            happyHourOpenPeriod);
}

QString ServiceInfo::PicturePath(int _puzzleID) const {
  return JpegPath(puzzle_images_dir, _puzzleID);
}

QString ServiceInfo::ThumbnailPath(int _puzzleID) const {
  return JpegPath(puzzle_thumbnails_dir, _puzzleID);
}

}  // namespace piecemeal
