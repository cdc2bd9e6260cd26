#pragma once

#include <array>
#include <optional>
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

  /// A piece that is drawn otherwise than in the frame before: the rectangle of the table's plane
  /// around it, as `Footprint` gives it, and the height of its underside.
  struct Change {
    glm::vec4 footprint;
    float underside;
  };

  explicit PiecePass(Gl& _gl);

  /// Uploads the pieces in view and returns their layers, lowest first, for the operations below.
  std::vector<Layer> Prepare(const Frame& _frame);
  /// After `Prepare`: the pieces drawn otherwise than in the frame before, as they were then and as
  /// they are now, each so far around its outline. None when the scene has other pieces.
  [[nodiscard]] std::optional<std::vector<Change>> Changes(float _margin) const;
  /// After `CastShadows`, when only part of the picture is drawn: leaves out of the layers the
  /// faces of the pieces that draw nothing so far around their outlines within `_ground`, the
  /// rectangle of the table's plane outside which nothing shows in that part. A software
  /// rasteriser takes longer to set up the draws of all the pieces than to fill in the few pixels
  /// of a small part. Walls, which only pieces seen from close by have, are all still drawn.
  void Cull(const Frame& _frame, std::vector<Layer>& _layers, float _margin, glm::vec4 _ground);
  /// Once a frame, after `Prepare`. The pieces that lie as they lay in the frame before go into the
  /// map's still part, and while they stay so only the others are drawn again. Returns whether the
  /// map was made as in the frame before, from the same still part or without one, so that only
  /// the shadows of the pieces drawn otherwise can differ.
  bool CastShadows(const Frame& _frame, const std::vector<Layer>& _layers, ShadowMap& _shadowMap);
  /// After `Prepare`: whether a layer lies above its lowest piece, which has just come to rest or
  /// still moves, so that drawing the same scene again would lower it.
  [[nodiscard]] bool IsSettling() const { return settling; }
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

  /// A piece's shadow as it was cast.
  struct Cast {
    Instance instance{};
    float level = 0;
    bool present = false;

    bool operator==(const Cast& _other) const;
  };

  /// How a piece is drawn: what its faces are given, its layer's level, and the runs of the layer
  /// that draw it.
  struct Look {
    Instance instance{};
    float level = 0;
    int runs = 0;

    bool operator==(const Look& _other) const;
  };

  /// Casters drawn from their own copy of the faces' vertices, at the level of their layer.
  struct CastRun {
    GlRun quads;
    float level;
  };

  /// Curve steps of the walls' levels of detail.
  static constexpr std::array WALL_DETAILS = {2, 4, FINEST_CURVE_STEPS};
  using WallRuns = std::array<std::array<GlRun, PieceShape::COUNT>, WALL_DETAILS.size()>;

  static std::vector<glm::vec4> BuildWalls(WallRuns& _runs);
  [[nodiscard]] Instance Describe(const VisiblePiece& _visible) const;
  /// The level that a layer is drawn at.
  [[nodiscard]] float StillLevel(const Scene& _scene, const PieceLayer& _layer) const;
  GlRun AppendFaces(const Scene& _scene, const std::vector<VisiblePiece>& _pieces, float _level,
                    int _run);
  /// Sorts the casters of this frame into those of the still part and the others, and returns
  /// whether the still part must be drawn afresh.
  bool SortCasts(const Scene& _scene, const std::vector<Layer>& _layers,
                 const ShadowMap& _shadowMap);
  /// The rectangle of the table's plane that a face or its silhouette covers, so far outside the
  /// shape's bounds.
  static glm::vec4 Footprint(const Instance& _instance, float _margin);
  /// Copies the casters of one part into `casterVertices`, layer by layer.
  std::vector<CastRun> GatherCasts(const std::vector<Layer>& _layers, bool _still);
  void AppendWalls(const Frame& _frame, std::vector<VisiblePiece>& _exposed, Layer& _layer);
  void DrawSilhouettes(const GlQuads& _quads, GlRun _run, const Silhouette& _silhouette);
  void DrawGroundShade(const Frame& _frame, const Layer& _layer, bool _withShadow);
  void DrawWalls(const Frame& _frame, const Layer& _layer);
  void UseFaceProgram(FacePrograms& _programs, const Frame& _frame, const Layer& _layer,
                      const ShadowMap* _shadowMap);

  Gl& gl;
  bool settling = false;
  GlTexture mask;
  std::array<ShapeMask::Bounds, PieceShape::COUNT> bounds{};
  WallRuns wallRuns{};
  GlStrips wallMeshes;
  std::vector<Instance> wallInstances;
  GlBuffer wallInstanceBuffer;
  std::vector<Instance> faceVertices;
  /// Those of the faces that are drawn, when some are left out.
  std::vector<Instance> drawnFaceVertices;
  /// The index in the scene of each face's piece.
  std::vector<int> faceOwners;
  /// By the index in the scene of their pieces, in this frame and in the frame before.
  std::vector<Look> looks;
  std::vector<Look> lastLooks;
  GlQuads faces;
  /// By the index in the scene of their pieces: the shadows cast in the frame before, those in the
  /// map's still part, and those of this frame.
  std::vector<Cast> lastCasts;
  std::vector<Cast> stillCasts;
  std::vector<Cast> casts;
  /// The pieces of the still part as they lay when it was drawn.
  std::vector<ScenePiece> stillPieces;
  /// For how many frames each shadow has been cast as in the frame before.
  std::vector<int> stillFrames;
  int stillCount = 0;
  /// Whether the map was last made from the still part.
  bool castFromStill = false;
  /// Frames since the still part was drawn, and frames to wait before it is drawn again.
  int stillAge = 0;
  int stillPause = 0;
  std::vector<Instance> casterVertices;
  GlQuads casters;
  FacePrograms cutOutFaces;
  FacePrograms tiledFaces;
  GlProgram wall;
  GlProgram silhouette;
};

}  // namespace piecemeal
