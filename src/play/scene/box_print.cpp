/*
 * Paints three faces of the puzzle box as images, from the texts and the picture that the caller
 * has filled in. Each print method makes a Face of fixed pixel size, draws on it from the
 * background up and takes the image out with Finish. The lid is laid out around the picture, whose
 * shape decides how much room there is for type, while the two sides have fixed places for their
 * parts.
 */
#include "play/scene/box_print.h"

#include <QPainter>
#include <QTextDocument>
#include <cmath>

namespace piecemeal {
namespace {

// Faces have the proportions of `SceneBox::SIZE`. All lengths are in their pixels.
constexpr QSize LID(1600, 2000);
constexpr QSize LONG_SIDE(2000, 320);
constexpr QSize SHORT_SIDE(1800, 360);
constexpr QSizeF LID_PICTURE(1382, 1700);
constexpr QSizeF SIDE_PICTURE(265, 328);

constexpr QColor CARD(0x2E, 0x20, 0x18);
constexpr QColor INK(0xF6, 0xEB, 0xDD);
constexpr QColor ORANGE(0xFF, 0x79, 0x17);

constexpr auto SERIF = "Noto Serif";
constexpr auto SANS = "Inter";

QFont Font(const char* _family, double _pixelSize, QFont::Weight _weight) {
  QFont font(_family);
  font.setPixelSize(static_cast<int>(_pixelSize));
  font.setWeight(_weight);
  return font;
}

/// One face of the box while it is being printed.
class Face {
 public:
  // The painter draws on the sheet, so the sheet has to be declared before it: members are built
  // in that order and destroyed in reverse.
  explicit Face(QSize _size) : sheet(_size, QImage::Format_RGB32), painter(&sheet) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QLinearGradient sheen(0, 0, 0, _size.height());
    sheen.setColorAt(0, CARD.lighter(140));
    sheen.setColorAt(1, CARD);
    painter.fillRect(sheet.rect(), sheen);
  }

  /// One line, in smaller type if that makes it fit.
  void Line(const QRectF& _area, const QString& _text, QFont _font, QColor _color = INK,
            Qt::Alignment _alignment = Qt::AlignHCenter) {
    constexpr double SMALLEST = 0.55;
    // The added 1 keeps an empty text from dividing by zero. A text 2000 wide in an area of 1000
    // gives about 0.5, which is raised to 0.55, and the ellipsis below takes care of the rest.
    const double fit = _area.width() / (QFontMetricsF(_font).horizontalAdvance(_text) + 1);
    _font.setPixelSize(static_cast<int>(_font.pixelSize() * std::clamp(fit, SMALLEST, 1.0)));
    painter.setFont(_font);
    painter.setPen(_color);
    painter.drawText(_area, _alignment | Qt::AlignVCenter,
                     QFontMetricsF(_font).elidedText(_text, Qt::ElideRight, _area.width()));
  }

  void Paragraph(const QRectF& _area, const QString& _text, const QFont& _font) {
    painter.setFont(_font);
    painter.setPen(INK);
    painter.drawText(_area, Qt::AlignVCenter | Qt::TextWordWrap, _text);
  }

  // Takes markup, which Line would print as plain characters. A long text shrinks as far as it
  // must, with no smallest size and no ellipsis.
  void StyledLine(const QRectF& _area, const QString& _text, const QFont& _font) {
    QTextDocument line;
    line.setDefaultFont(_font);
    line.setHtml(QString("<font color='%1'>%2</font>").arg(INK.name(), _text));
    const double scale = std::min(1.0, _area.width() / line.size().width());
    // The document draws from its own top left corner, so half its scaled height is taken off the
    // area's centre. Save and restore keep the shift and the scale from reaching whatever is drawn
    // next.
    painter.save();
    painter.translate(_area.left(), _area.center().y() - line.size().height() * scale / 2);
    painter.scale(scale, scale);
    line.drawContents(&painter);
    painter.restore();
  }

  /// The whole picture in a thin frame, as large as `_largest` allows. Returns where it is.
  QRectF Picture(QPointF _center, QSizeF _largest, const QImage& _picture) {
    // A small picture is enlarged too, until its width or its height reaches the limit.
    QRectF area({}, QSizeF(_picture.size()).scaled(_largest, Qt::KeepAspectRatio));
    area.moveCenter(_center);
    const double frame = _largest.width() / 170;
    painter.fillRect(area.adjusted(-frame, -frame, frame, frame), INK);
    painter.drawImage(area, _picture.scaled(area.size().toSize(), Qt::IgnoreAspectRatio,
                                            Qt::SmoothTransformation));
    return area;
  }

  /// The round seal with the number of pieces.
  void Seal(QPointF _center, double _radius, const QString& _number, const QString& _word) {
    painter.setPen(QPen(CARD, _radius / 12));
    painter.setBrush(ORANGE);
    painter.drawEllipse(_center, _radius, _radius);
    // A box 1.44 radii wide and one radius high around the centre. The number is drawn a little
    // above it and the word below, and Line shrinks a number too wide for it.
    const QRectF line(_center - QPointF(0.72, 0.5) * _radius, QSizeF(1.44, 1) * _radius);
    Line(line.translated(0, -0.14 * _radius), _number, Font(SANS, 0.72 * _radius, QFont::ExtraBold),
         Qt::white);
    Line(line.translated(0, 0.4 * _radius), _word, Font(SANS, 0.27 * _radius, QFont::DemiBold),
         Qt::white);
  }

  void Band(const QRectF& _area) { painter.fillRect(_area, ORANGE); }

  QImage Finish() {
    // Painting has to end before the image is handed out.
    painter.end();
    return sheet;
  }

 private:
  QImage sheet;
  QPainter painter;
};

}  // namespace

// The picture is measured against the lid's picture room, whose aspect is about 0.81. A wider one
// gets 28 inches of width, so 1600x1200 becomes 28x21; otherwise the height gets 28, so 600x800
// becomes 21x28.
QSize BoxPrint::Inches(QSize _pictureSize) {
  constexpr int LONGER = 28;
  const double aspect = static_cast<double>(_pictureSize.width()) / _pictureSize.height();
  const auto rounded = [](double _inches) { return static_cast<int>(std::nearbyint(_inches)); };
  return aspect > LID_PICTURE.width() / LID_PICTURE.height()
             ? QSize(LONGER, rounded(LONGER / aspect))
             : QSize(rounded(LONGER * aspect), LONGER);
}

QImage BoxPrint::PrintLid() const {
  Face face(LID);
  const QRectF framed = face.Picture(QRectF({}, LID).center(), LID_PICTURE, picture);

  // The print grows into whatever room the picture leaves above and below it.
  const double room = framed.top();
  // A 4:3 picture is about 1036 high and leaves some 482 above it: 290 for type, and a band of 130
  // with the brand. A square one leaves 309, so its band is 19 high and stays blank. One that
  // fills the full 1700 leaves 150, all of it for type.
  const double type = std::min(room, 290.0);
  const double left = (LID.width() - LID_PICTURE.width()) / 2;
  if (room > type) {
    const QRectF band(0, 0, LID.width(), std::min(room - type, 130.0));
    face.Band(band);
    if (band.height() > 100) face.Line(band, brand, Font(SANS, 72, QFont::ExtraBold), Qt::white);
  }
  face.Line({left, room - type, LID_PICTURE.width(), type}, title,
            Font(SERIF, 0.5 * type, QFont::Bold));

  // The lid is what players solve by, so the seal keeps off the picture.
  const double radius = 0.42 * type;
  // The seal reaches from 0.10 to 0.94 of the type height below the picture, so it touches neither
  // the picture nor the lid's edge. The text beside it ends 30 pixels before it.
  const QPointF seal(LID.width() - left - radius, framed.bottom() + 0.52 * type);
  const QRectF line(left, framed.bottom() + 0.16 * type, seal.x() - radius - 30 - left,
                    0.36 * type);
  face.StyledLine(line, artistText, Font(SANS, 0.28 * type, QFont::DemiBold));
  face.Line(line.translated(4, line.height()), sizeText, Font(SANS, 0.21 * type, QFont::Normal),
            INK, Qt::AlignLeft);
  face.Seal(seal, radius, numPiecesText, piecesText);
  return face.Finish();
}

QImage BoxPrint::PrintLongSide() const {
  Face face(LONG_SIDE);
  const QRectF band(0, 0, 560, LONG_SIDE.height());
  face.Band(band);
  face.Line(band.adjusted(40, 0, -40, 0), brand, Font(SANS, 90, QFont::ExtraBold), Qt::white);

  const QRectF rest = QRectF({}, LONG_SIDE).adjusted(band.width() + 70, 20, -70, -20);
  if (biography.isEmpty()) {
    face.Line(rest, title, Font(SERIF, 130, QFont::Bold));
  } else {
    face.Paragraph(rest, biography, Font(SERIF, 52, QFont::Normal));
  }
  return face.Finish();
}

QImage BoxPrint::PrintShortSide() const {
  Face face(SHORT_SIDE);
  const double middle = SHORT_SIDE.height() / 2.0;
  // The picture ends by x = 333, the text runs from 400 to 1400 and the seal starts at 1455, so
  // the three cannot overlap.
  face.Picture({200, middle}, SIDE_PICTURE, picture);
  face.Line({400, 50, 1000, 160}, title, Font(SERIF, 110, QFont::Bold));
  face.Line({400, 210, 1000, 90}, sizeText, Font(SANS, 60, QFont::Normal));
  face.Seal({SHORT_SIDE.width() - 200.0, middle}, 145, numPiecesText, piecesText);
  return face.Finish();
}

}  // namespace piecemeal
