#pragma once

#include <QImage>
#include <QPainter>
#include <string>

#include "platform/pictures.h"

namespace piecemeal {

/// A black JPEG with a white top-left quarter, made from one bit a pixel, so that even a
/// 100-megapixel one costs a test little memory and little time.
inline std::string LargeJpeg(QSize _size) {
  QImage picture(_size, QImage::Format_Mono);
  picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  picture.fill(0);
  QPainter(&picture).fillRect(QRect({}, _size / 2), Qt::white);
  return EncodeJpeg(picture, 50);
}

}  // namespace piecemeal
