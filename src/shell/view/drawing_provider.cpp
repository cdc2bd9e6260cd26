/*
 * Rasterises an SVG for each image request, then recolours the result if the id carries a colour.
 * An unreadable drawing yields a null image.
 */
#include "shell/view/drawing_provider.h"

#include <QPainter>
#include <QSvgRenderer>

namespace piecemeal {

DrawingProvider::DrawingProvider(QString _folder)
    : QQuickImageProvider(Image), folder(std::move(_folder)) {}

QImage DrawingProvider::requestImage(const QString& _id, QSize* _size,
                                     const QSize& _requestedSize) {
  QSvgRenderer drawing(folder + '/' + _id.section('/', 0, 0) + ".svg");
  if (!drawing.isValid()) return {};

  const QSize natural = drawing.defaultSize();
  // A 100x50 drawing asked for at 60x60 becomes 60x30. A request lacking either dimension gets the
  // natural size.
  const QSize size =
      _requestedSize.isEmpty() ? natural : natural.scaled(_requestedSize, Qt::KeepAspectRatio);
  QImage image(size.expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);

  QPainter painter(&image);
  drawing.render(&painter);
  if (const QString tint = _id.section('/', 1); !tint.isEmpty()) {
    // SourceIn replaces the colour but keeps the painted alpha, so soft edges survive.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), QColor('#' + tint));
  }
  *_size = image.size();
  return image;
}

}  // namespace piecemeal
