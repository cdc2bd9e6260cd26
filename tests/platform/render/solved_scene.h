#pragma once

#include "platform/scene.h"

namespace piecemeal {

/// Red grows to the right and green downwards, and there is no blue: every point can be told from
/// every other, and from the blue mat.
inline QImage GradientPicture() {
  QImage picture(256, 256, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x, y, 0));
  }
  return picture;
}

/// A finished puzzle on a blue mat, seen whole from straight above in a view of 640 by 480.
inline Scene SolvedScene(int _columns, int _rows) {
  Scene scene;
  scene.camera = {.position = {0, 0, 1.6F}, .viewport = {640, 480}};
  scene.board = {.size = {2, 1.5F}, .color = {0, 0, 1}};
  scene.picture = GradientPicture();
  scene.grid = {_columns, _rows};
  scene.pieceThickness = 0.15F / static_cast<float>(_columns);

  const auto set = [](int _cell) {
    return static_cast<std::uint8_t>(_cell % PieceShape::SETS_PER_AXIS + 1);
  };
  const auto place = [](int _cell, int _cells) {
    return _cell == 0 ? 0 : _cell == _cells - 1 ? 2 : 1;
  };
  for (int row = 0; row < _rows; ++row) {
    for (int column = 0; column < _columns; ++column) {
      const glm::vec2 corner =
          scene.board.size * (0.5F - glm::vec2(column, row) / glm::vec2(scene.grid));
      scene.pieces.push_back({.shape = {set(row), set(column),
                                        PieceType(place(row, _rows) * 3 + place(column, _columns))},
                              .column = column + 1,
                              .row = row + 1,
                              .position = {corner, scene.board.level},
                              .placed = true});
    }
  }
  return scene;
}

/// The pixel at which the camera shows a point.
inline QPoint PixelOf(const Scene& _scene, glm::vec3 _point) {
  const glm::vec3 screen = _scene.camera.WorldToScreenPoint(_point);
  return {static_cast<int>(screen.x), static_cast<int>(_scene.camera.viewport.y - screen.y)};
}

}  // namespace piecemeal
