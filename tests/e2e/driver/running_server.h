#pragma once

#include <QDir>
#include <QImage>

#include "e2e/driver/child_process.h"

namespace piecemeal::e2e {

/// The real `piecemeal-server`, on free ports of this machine.
class RunningServer {
 public:
  /// Keeps its data and its log in `_home`. Its library gets `_picture`, under `_title`.
  RunningServer(const QDir& _home, const QString& _title, const QImage& _picture);

  const QString& Url() const { return url; }
  QString Log() const { return process.Log(); }
  /// Asks it to stop, as an operator would, and says whether it ended well.
  bool Stop();

 private:
  ChildProcess process;
  QString url;
};

}  // namespace piecemeal::e2e
