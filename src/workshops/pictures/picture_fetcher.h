#pragma once

#include <QImage>
#include <QString>

#include "base/task.h"

namespace piecemeal {

struct Shell;

/// Gets the picture at an address that somebody typed, and which may lead anywhere or nowhere.
class PictureFetcher {
 public:
  static constexpr double CHECK_PERIOD = 0.5;
  static constexpr double MAX_WAIT = 20;

  explicit PictureFetcher(Shell& _shell) : shell(_shell) {}

  /// Null when `MAX_WAIT` has passed without a picture. The download ends with this task.
  TaskOf<QImage> Fetch(QString _url);

 private:
  Task Download(QString _url, QImage* _picture);

  Shell& shell;
};

}  // namespace piecemeal
