#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/piece_shapes.h"
#include "platform/scene_camera.h"

namespace piecemeal {

struct ScenePiece {
  PieceShape shape;
  /// The part of the picture it shows, counted from 1 at the top left.
  int column = 1;
  int row = 1;
  /// The top-left corner of its cell, on its underside. Unturned, the cell reaches from here
  /// towards -x and -y.
  glm::vec3 position{};
  /// Degrees about `position`, turning +x towards +y: clockwise on screen.
  float angle = 0;
  bool selected = false;
  /// It lies in its own cell on the board, for good.
  bool placed = false;

  bool operator==(const ScenePiece&) const = default;
};

/// The mat on which the picture is put together. It lies on the wooden table, centred on the
/// origin.
struct SceneBoard {
  /// The world size of the solved picture; a cell is this divided by the grid.
  glm::vec2 size{2, 2};
  /// The height of its upper side.
  float level = 0.048F;
  /// sRGB, 0 to 1.
  glm::vec3 color{0xB6 / 255.0F, 0x07 / 255.0F, 0x05 / 255.0F};

  bool operator==(const SceneBoard&) const = default;
};

/// The whole picture lying over the board, centred on the origin.
struct SceneOverlay {
  glm::vec2 size{};
  float level = 0;
  float alpha = 1;

  bool operator==(const SceneOverlay&) const = default;
};

/// The printed box.
struct SceneBox {
  /// The size of the lid, across and down, and the box's height, at scale 1.
  static constexpr glm::vec3 SIZE{0.60F, 0.75F, 0.12F};

  /// The middle of its underside.
  glm::vec3 position{};
  /// Degrees about `position`, in the sense of a piece's angle.
  float angle = 0;
  float scale = 1;

  bool operator==(const SceneBox&) const = default;
};

/// What is printed on the box, each picture upright and stretched over its face. A face with a null
/// one is plain card.
struct SceneBoxFaces {
  QImage top;
  /// The two long sides, left and right of the lid.
  QImage side1;
  /// The two short sides.
  QImage side2;

  bool operator==(const SceneBoxFaces&) const = default;
};

/// The pin that shows where a sort will gather its pieces.
struct SceneMarker {
  /// Where its tip is.
  glm::vec3 position{};
  float size = 0.06F;
  float alpha = 1;

  bool operator==(const SceneMarker&) const = default;
};

/// A player's name, centred on the screen point of a world point.
struct SceneLabel {
  std::string text;
  glm::vec3 position{};
  float alpha = 1;

  bool operator==(const SceneLabel&) const = default;
};

/// A rectangle of screen points.
struct SceneRectangle {
  glm::vec2 min{};
  glm::vec2 max{};

  bool operator==(const SceneRectangle&) const = default;
};

enum class ShadowProjection : std::uint8_t {
  /// Shadows keep their texels while the camera pans, so that their edges do not crawl.
  STABLE_FIT,
  /// Shadows spend every texel on what is in view, so that they are sharper.
  CLOSE_FIT,
};

struct GraphicsSettings {
  static constexpr int HIGHEST_QUALITY_LEVEL = 2;

  /// 0 to `HIGHEST_QUALITY_LEVEL`.
  int qualityLevel = HIGHEST_QUALITY_LEVEL;
  bool antiAliasing = true;
  ShadowProjection shadowProjection = ShadowProjection::STABLE_FIT;
  /// How far from the camera shadows are drawn.
  float shadowDistance = 7;

  bool ambientOcclusion = false;
  bool depthOfField = false;
  /// The depth in front of the camera that is sharp.
  float focusDistance = 1;
  /// A longer lens blurs more.
  float focalLength = 0.04F;
  /// Motion blur and the vignette show only while this is on too.
  bool postProcessLayer = false;
  bool motionBlur = false;
  bool vignette = false;

  bool operator==(const GraphicsSettings&) const = default;
};

/// Everything there is to see on the table, as plain data: the engine and the scene controller
/// write it and the renderer reads it. The view compares it with the scene it drew last and draws
/// only when they differ, so writers need not announce their changes.
struct Scene {
  SceneCamera camera;
  GraphicsSettings graphics;

  /// The height of the wooden table, and how often its grain repeats over `TABLE_EXTENT` units each
  /// way.
  static constexpr float TABLE_EXTENT = 70;
  float tableLevel = 0.046F;
  glm::vec2 tableTiling{20, 50};
  SceneBoard board;

  /// Without a picture no pieces are drawn.
  QImage picture;
  /// Pieces across and down.
  glm::ivec2 grid{5, 5};
  /// From a piece's underside to its picture.
  float pieceThickness = 0.03F;
  /// Flat masked squares instead of lit, solid pieces.
  bool simplePieces = false;
  /// In any order.
  std::vector<ScenePiece> pieces;

  /// Over the pieces, once the puzzle is solved.
  std::optional<SceneOverlay> finishedImage;
  std::optional<SceneBox> box;
  SceneBoxFaces boxFaces;
  std::vector<SceneMarker> markers;
  std::vector<SceneLabel> labels;
  std::optional<SceneRectangle> selectionBox;

  bool operator==(const Scene&) const = default;
};

}  // namespace piecemeal
