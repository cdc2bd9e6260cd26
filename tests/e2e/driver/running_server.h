#pragma once

#include <QDir>
#include <QImage>

#include "e2e/driver/child_process.h"

namespace piecemeal::e2e {

/// The real `piecemeal-server`, on free ports of this machine.
class RunningServer {
 public:
  struct Ports {
    quint16 http = 0;
    quint16 game = 0;
    quint16 voice = 0;
  };

  /// Keeps its data and its log in `_home`. Its library gets `_picture`, under `_title`.
  RunningServer(const QDir& _home, const QString& _title, const QImage& _picture);

  const Ports& GetPorts() const { return ports; }
  QString Url() const { return QString("http://127.0.0.1:%1/").arg(ports.http); }
  QString Log() const { return process.Log(); }
  /// Asks it to stop, as an operator would, and says whether it ended well.
  bool Stop();
  void Kill() { process.Kill(); }
  /// With the same data, on the same ports.
  void Restart();

 private:
  void AwaitReady();

  QDir home;
  ChildProcess process;
  Ports ports;
};

}  // namespace piecemeal::e2e
