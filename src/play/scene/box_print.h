#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace piecemeal {

/// The artwork of the box that lies on the table.
struct BoxPrint {
  /// The size that the box claims for the finished puzzle, in inches.
  static QSize Inches(QSize _pictureSize);

  QImage PrintLid() const;
  QImage PrintLongSide() const;
  QImage PrintShortSide() const;

  QImage picture;
  QString title;
  /// Styled text.
  QString artistText;
  QString numPiecesText;
  /// The word for pieces, under their number.
  QString piecesText;
  QString sizeText;
  QString brand;
  /// A few words on the artist, or none.
  QString biography;
};

}  // namespace piecemeal
