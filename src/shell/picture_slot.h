#pragma once

#include <QImage>
#include <QObject>

#include <QtQml/qqmlregistration.h>

namespace piecemeal {

/// A place on a page for a picture that may arrive later.
class PictureSlot : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QImage image READ Image NOTIFY imageChanged)

 public:
  QImage Image() const { return image; }
  /// Also turns away any picture that is still on its way here.
  void SetImage(QImage _image) {
    ++latestRequest;
    image = std::move(_image);
    emit imageChanged();
  }

 signals:
  void imageChanged();

 private:
  friend class PictureCache;

  QImage image;
  /// A slow picture must not replace one that was asked for after it.
  int latestRequest = 0;
};

}  // namespace piecemeal
