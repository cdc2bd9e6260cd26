#pragma once

#include <QImage>
#include <QObject>

#include <QtQml/qqmlregistration.h>

#include "base/task.h"

namespace piecemeal {

/// One row of the host's picture list.
class ImageEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString url MEMBER url CONSTANT)
  Q_PROPERTY(QImage image MEMBER image NOTIFY changed)
  Q_PROPERTY(bool selected MEMBER selected NOTIFY changed)

 public:
  explicit ImageEntry(QString _url) : url(std::move(_url)) {}

  const QString url;
  /// A small copy of the picture; null until it has loaded.
  QImage image;
  bool selected = false;
  TaskHandle loadWatch;

 signals:
  void changed();
};

}  // namespace piecemeal
