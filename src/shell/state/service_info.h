#pragma once

#include <QDateTime>
#include <QString>

namespace piecemeal {

class Json;

/// What the web service says of itself at every connect.
struct ServiceInfo {
  void Read(const Json& _connectReply);

  /// The same relative path names a picture on the server and in the cache.
  QString PicturePath(int _puzzleID) const;
  QString ThumbnailPath(int _puzzleID) const;

  QString puzzle_images_dir;
  QString puzzle_thumbnails_dir;
  /// Where feedback goes.
  QString contact_url;
  /// The seconds that must pass between two open puzzles of one user.
  int create_open_puzzle_period = 0;
  /// The start of the next or the running happy hour, in local time; invalid when none is known.
  QDateTime happyHourTime;
  /// In seconds.
  double happyHourOpenPeriod = 0;
};

}  // namespace piecemeal
