#pragma once

#include <QQuickImageProvider>

namespace piecemeal {

/// Renders the SVG files of one resource folder at exactly the size they are shown in. An image's
/// id is "name", or "name/rrggbb" to have the whole drawing in that colour; tinting here needs no
/// shader, so it works without a GPU.
class DrawingProvider : public QQuickImageProvider {
 public:
  explicit DrawingProvider(QString _folder);

  QImage requestImage(const QString& _id, QSize* _size, const QSize& _requestedSize) override;

 private:
  QString folder;
};

}  // namespace piecemeal
