/*
 * Samples the picture under a screen point, and tests whether a piece shows a given colour. Both
 * map a point of the cell to the picture through DetermineImageCoords, so they work wherever the
 * piece lies.
 */
#include "engine/picture_colors.h"

#include <QColor>

#include <glm/common.hpp>

#include "engine/picker.h"

namespace piecemeal {
namespace {

constexpr int SAMPLES_PER_SIDE = 9;
/// The share of the cell, at each side, that is left out.
constexpr float SAMPLE_MARGIN = 0.05F;
constexpr int MIN_MATCHES = 3;
/// In hue, saturation and value.
constexpr glm::vec3 TOLERANCE(0.04F, 0.15F, 0.2F);

/// Points beyond the picture give the colour at its edge.
QColor ColorAt(const QImage& _picture, glm::vec2 _point) {
  const glm::ivec2 size(_picture.width(), _picture.height());
  const glm::ivec2 pixel =
      glm::clamp(glm::ivec2(_point * glm::vec2(size)), glm::ivec2(0), size - 1);
  return _picture.pixelColor(pixel.x, pixel.y);
}

glm::vec3 Hsv(const QColor& _color) {
  const QColor hsv = _color.toHsv();
  // Qt gives greys the hue -1.
  return {std::max(hsv.hueF(), 0.0F), hsv.saturationF(), hsv.valueF()};
}

}  // namespace

std::optional<glm::vec3> PictureColors::SampleColor(glm::vec2 _screenPoint) const {
  const std::optional<PieceHit> hit =
      Pick(grid, scene.camera, _screenPoint, [](const Piece&) { return true; });
  if (!hit) return std::nullopt;
  const bool isPiece = hit->piece->IsPuzzlePiece();
  // The box falls back to the puzzle's picture when its lid has none.
  const QImage& picture =
      isPiece || scene.boxFaces.top.isNull() ? scene.picture : scene.boxFaces.top;
  if (picture.isNull()) return std::nullopt;
  const QColor color =
      ColorAt(picture, isPiece ? DetermineImageCoords(*hit->piece, hit->share) : hit->share);
  return glm::vec3(color.redF(), color.greenF(), color.blueF());
}

bool PictureColors::Shows(const Piece& _piece, glm::vec3 _color) const {
  // Also refuses NaN, which is unequal to itself.
  if (scene.picture.isNull() || glm::clamp(_color, 0.0F, 1.0F) != _color) return false;
  const glm::vec3 wanted = Hsv(QColor::fromRgbF(_color.r, _color.g, _color.b));
  int matches = 0;
  for (int x = 0; x < SAMPLES_PER_SIDE; ++x) {
    for (int y = 0; y < SAMPLES_PER_SIDE; ++y) {
      const glm::vec2 cellPoint =
          SAMPLE_MARGIN + glm::vec2(x, y) * ((1 - 2 * SAMPLE_MARGIN) / (SAMPLES_PER_SIDE - 1));
      const glm::vec3 apart =
          glm::abs(Hsv(ColorAt(scene.picture, DetermineImageCoords(_piece, cellPoint))) - wanted);
      // All three channels must be close, and the third matching point of the 81 ends the search.
      if (glm::all(glm::lessThanEqual(apart, TOLERANCE)) && ++matches == MIN_MATCHES) return true;
    }
  }
  return false;
}

glm::vec2 PictureColors::DetermineImageCoords(const Piece& _piece, glm::vec2 _cellPoint) const {
  // Places count from 1: the middle of place (3, 1) in a 10 by 5 grid is at (0.25, 0.1).
  return (glm::vec2(_piece.place - 1) + _cellPoint) / glm::vec2(grid.Size());
}

}  // namespace piecemeal
