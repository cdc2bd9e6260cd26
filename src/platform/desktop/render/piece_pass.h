#pragma once

#include <array>
#include <vector>

#include "platform/desktop/render/frame.h"
#include "platform/desktop/render/piece_layers.h"
#include "platform/desktop/render/shadow_map.h"
#include "platform/desktop/render/shape_mask.h"

namespace piecemeal {

/// Draws the pieces, a layer at a time. A solid piece is a mesh of walls, in as much detail as its
/// size on screen deserves, under a bevelled face that the mask cuts out. A simple piece is a flat
/// face alone.
class PiecePass {
 public:
  struct Layer {
    float level = 0;
    GlRun exposed;
    /// The faces that the mask cuts out: the exposed pieces, and those that border on them.
    GlRun cutOut;
    /// The enclosed pieces, as whole cells with the seams drawn on: half the pixels, and nothing to
    /// blend.
    GlRun tiled;
    /// The exposed pieces again, one run for each shape, with the walls to draw for it.
    struct Walls {
      GlRun mesh;
      GlRun pieces;
    };
    std::vector<Walls> walls;
  };

  explicit PiecePass(Gl& _gl);

  /// Uploads the pieces in view and returns their layers, lowest first, for the operations below.
  std::vector<Layer> Prepare(const Frame& _frame);
  void CastShadows(const Frame& _frame, const std::vector<Layer>& _layers, ShadowMap& _shadowMap);
  /// Without a shadow map, the layer's shadows are painted under it.
  void Draw(const Frame& _frame, const Layer& _layer, const GlTexture& _picture,
            const ShadowMap* _shadowMap);

 private:
  /// The vertex attributes of one piece.
  struct Instance {
    glm::vec3 position;
    float selected;
    glm::vec2 across;
    glm::vec2 down;
    ShapeMask::Bounds bounds;
    float maskTile;
    /// Pixels by which the face is drawn too large.
    float overlap;
    glm::vec2 pictureCell;
  };

  /// A soft copy of the exposed pieces' outlines.
  struct Silhouette {
    glm::mat4 toClip;
    glm::vec2 offset;
    float level;
    /// Where it is at full strength and where it has faded out, in cells outside the outline.
    glm::vec2 fade;
    glm::vec4 color;
  };

  struct FacePrograms {
    FacePrograms(Gl& _gl, const char* _form);

    GlProgram simple;
    GlProgram solid;
    GlProgram shadowed;
  };

  /// Curve steps of the walls' levels of detail.
  static constexpr std::array WALL_DETAILS = {2, 4, FINEST_CURVE_STEPS};
  using WallRuns = std::array<std::array<GlRun, PieceShape::COUNT>, WALL_DETAILS.size()>;

  static std::vector<glm::vec4> BuildWalls(WallRuns& _runs);
  [[nodiscard]] Instance Describe(const VisiblePiece& _visible) const;
  GlRun AppendFaces(const std::vector<VisiblePiece>& _pieces);
  void AppendWalls(const Frame& _frame, std::vector<VisiblePiece>& _exposed, Layer& _layer);
  void DrawSilhouettes(const Layer& _layer, const Silhouette& _silhouette);
  void DrawGroundShade(const Frame& _frame, const Layer& _layer, bool _withShadow);
  void DrawWalls(const Frame& _frame, const Layer& _layer);
  void UseFaceProgram(FacePrograms& _programs, const Frame& _frame, const Layer& _layer,
                      const ShadowMap* _shadowMap);

  Gl& gl;
  GlTexture mask;
  std::array<ShapeMask::Bounds, PieceShape::COUNT> bounds{};
  WallRuns wallRuns{};
  GlStrips wallMeshes;
  std::vector<Instance> wallInstances;
  GlBuffer wallInstanceBuffer;
  std::vector<Instance> faceVertices;
  GlQuads faces;
  FacePrograms cutOutFaces;
  FacePrograms tiledFaces;
  GlProgram wall;
  GlProgram silhouette;
};

}  // namespace piecemeal
