#include "platform/desktop/render/piece_pass.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ranges>
#include <utility>

#include <glm/geometric.hpp>

namespace piecemeal {
namespace {

constexpr int INSTANCE_ATTRIBUTES = 4;
constexpr int MASK_UNIT = 0;
constexpr int PICTURE_UNIT = 1;
/// A piece's look notes which of its layer's runs draw it.
constexpr int EXPOSED_RUN = 1;
constexpr int BORDERING_RUN = 2;
constexpr int ENCLOSED_RUN = 4;

/// Joined pieces both cover their seam, so that nothing shows through it.
constexpr float SEAM_OVERLAP = 0.7F;

/// A level of detail serves until a cell covers this many pixels for each of its curve steps.
constexpr float PIXELS_PER_CURVE_STEP = 45;

/// A painted shadow falls at most this many thicknesses below its piece, which may be lying on the
/// box.
constexpr float DEEPEST_PAINTED_SHADOW = 3;
// The width of a shadow's soft rim, in cells.
constexpr float PENUMBRA_AT_REST = 0.035F;
constexpr float PENUMBRA_PER_HEIGHT = 0.28F;
constexpr float WIDEST_PENUMBRA = 0.16F;

/// The still part of the shadow map costs a copy of the map each frame, which so many casters make
/// up for.
constexpr int FEWEST_STILL_CASTERS = 256;
/// A shadow joins the still part once it has stayed the same for so many frames. Those of pieces
/// that have only paused, or whose layer still changes its level, would soon make the part be
/// drawn again.
constexpr int STILL_FRAMES = 4;
/// A still part that lasts fewer frames than this costs more than it saves, as in a sort, where
/// pieces land all the time and shift the levels of their layers. Then none is drawn for a while.
constexpr int SHORTEST_STILL_FRAMES = 16;
constexpr int STILL_PAUSE_FRAMES = 40;

constexpr float OCCLUSION_REACH = 0.17F;
constexpr float OCCLUSION_STRENGTH = 0.42F;
/// A piece this many thicknesses over the table no longer keeps the room's light from it.
constexpr float OCCLUSION_HEIGHT = 6;

/// `_height` is in cells, and `_resolution` is the size in cells of the pixel or texel that the
/// shadow is drawn to.
float Penumbra(float _height, float _resolution) {
  return std::min(std::max(PENUMBRA_AT_REST + PENUMBRA_PER_HEIGHT * _height, _resolution),
                  WIDEST_PENUMBRA);
}

/// Where a layer's painted shadow falls: so far below it, or on the table.
float PaintedShadowLevel(const Scene& _scene, float _level) {
  return std::max(_scene.tableLevel, _level - DEEPEST_PAINTED_SHADOW * _scene.pieceThickness);
}

float PixelsPerCell(const Frame& _frame, float _level) {
  return _frame.PixelsPerUnit(_frame.DepthOfLevel(_level)) * _frame.cellSize;
}

GlProgram& UseWithMask(GlProgram& _program) {
  return _program.Use()
      .Set("uMask", MASK_UNIT)
      .Set("uMaskLayout",
           glm::vec3(ShapeMask::TILE_MARGIN, ShapeMask::TILE_CELLS, ShapeMask::TILES_PER_SIDE))
      .Set("uMaskRanges", glm::vec2(ShapeMask::FINE_RANGE, ShapeMask::WIDE_RANGE));
}

}  // namespace

bool PiecePass::Cast::operator==(const Cast& _other) const {
  return present == _other.present && level == _other.level &&
         std::memcmp(&instance, &_other.instance, sizeof(Instance)) == 0;
}

bool PiecePass::Look::operator==(const Look& _other) const {
  return level == _other.level && runs == _other.runs &&
         std::memcmp(&instance, &_other.instance, sizeof(Instance)) == 0;
}

PiecePass::FacePrograms::FacePrograms(Gl& _gl, const char* _form)
    : simple(_gl, "piece_face.vert", "piece_face.frag", {_form}),
      solid(_gl, "piece_face.vert", "piece_face.frag", {_form, "BEVEL"}),
      shadowed(_gl, "piece_face.vert", "piece_face.frag", {_form, "BEVEL", "RECEIVE_SHADOWS"}) {}

PiecePass::PiecePass(Gl& _gl)
    : gl(_gl),
      mask(_gl, glm::ivec2(ShapeMask::SIDE_TEXELS), ShapeMask().Texels().data()),
      wallMeshes(_gl, BuildWalls(wallRuns)),
      wallInstanceBuffer(_gl),
      faces(_gl, INSTANCE_ATTRIBUTES),
      casters(_gl, INSTANCE_ATTRIBUTES),
      cutOutFaces(_gl, "CUT_OUT"),
      tiledFaces(_gl, "TILED"),
      wall(_gl, "piece_wall.vert", "piece_wall.frag"),
      silhouette(_gl, "piece_silhouette.vert", "piece_silhouette.frag") {
  static_assert(sizeof(Instance) == INSTANCE_ATTRIBUTES * sizeof(glm::vec4));
  mask.GenerateMipmaps();
  for (int index = 0; index < PieceShape::COUNT; ++index) {
    bounds[index] = ShapeMask::OutlineBounds(PieceShape::FromIndex(index));
  }
}

// A wall's vertex is its point in the cell and the way it faces. They come in pairs, foot then top.
std::vector<glm::vec4> PiecePass::BuildWalls(WallRuns& _runs) {
  std::vector<glm::vec4> vertices;
  for (std::size_t detail = 0; detail < WALL_DETAILS.size(); ++detail) {
    for (int index = 0; index < PieceShape::COUNT; ++index) {
      const auto first = static_cast<int>(vertices.size());
      for (const PieceSide side : PIECE_SIDES) {
        const CellPath path = SidePath(PieceShape::FromIndex(index), side, WALL_DETAILS[detail]);
        for (std::size_t i = 0; i < path.size(); ++i) {
          const glm::vec2 along =
              glm::normalize(path[std::min(i + 1, path.size() - 1)] - path[i == 0 ? 0 : i - 1]);
          vertices.insert(vertices.end(), 2, glm::vec4(path[i], along.y, -along.x));
        }
      }
      _runs[detail][index] = {first, static_cast<int>(vertices.size()) - first};
    }
  }
  return vertices;
}

PiecePass::Instance PiecePass::Describe(const VisiblePiece& _visible) const {
  const ScenePiece& piece = *_visible.piece;
  return {.position = _visible.position,
          .selected = piece.selected ? 1.0F : 0.0F,
          .across = _visible.across,
          .down = _visible.down,
          .bounds = bounds[piece.shape.Index()],
          .maskTile = static_cast<float>(piece.shape.Index()),
          .overlap = _visible.joined ? SEAM_OVERLAP : 0,
          .pictureCell = {piece.column - 1, piece.row - 1}};
}

GlRun PiecePass::AppendFaces(const Scene& _scene, const std::vector<VisiblePiece>& _pieces,
                             float _level, int _run) {
  const auto first = static_cast<int>(faceVertices.size() / GlQuads::CORNERS);
  for (const VisiblePiece& visible : _pieces) {
    const Instance instance = Describe(visible);
    const auto owner = static_cast<int>(visible.piece - _scene.pieces.data());
    faceVertices.insert(faceVertices.end(), GlQuads::CORNERS, instance);
    faceOwners.push_back(owner);
    Look& look = looks[owner];
    look = {instance, _level, look.runs | _run};
  }
  return {first, static_cast<int>(_pieces.size())};
}

void PiecePass::AppendWalls(const Frame& _frame, std::vector<VisiblePiece>& _exposed,
                            Layer& _layer) {
  const float pixelsPerCell = PixelsPerCell(_frame, _layer.level);
  if (_frame.scene.simplePieces || pixelsPerCell < _frame.preset.smallestWalledCell) return;
  std::size_t detail = 0;
  while (detail + 1 < WALL_DETAILS.size() &&
         pixelsPerCell > PIXELS_PER_CURVE_STEP * static_cast<float>(WALL_DETAILS[detail])) {
    ++detail;
  }

  std::ranges::sort(_exposed, {}, [](const VisiblePiece& _visible) {
    return std::pair(_visible.piece->shape.Index(), _visible.piece);
  });
  for (const VisiblePiece& visible : _exposed) {
    const GlRun mesh = wallRuns[detail][visible.piece->shape.Index()];
    if (_layer.walls.empty() || _layer.walls.back().mesh.first != mesh.first) {
      _layer.walls.push_back({mesh, {static_cast<int>(wallInstances.size()), 0}});
    }
    ++_layer.walls.back().pieces.count;
    wallInstances.push_back(Describe(visible));
  }
}

float PiecePass::StillLevel(const Scene& _scene, const PieceLayer& _layer) const {
  // A layer starts at its lowest piece. One that passes through, as it is carried or lands, would
  // move the level of every piece in the layer with it, which is drawn a little otherwise at each
  // level; so the layer lies as low as its lowest piece that lies where it lay before.
  float level = std::numeric_limits<float>::max();
  for (const std::vector<VisiblePiece>* some : {&_layer.exposed, &_layer.enclosed}) {
    for (const VisiblePiece& visible : *some) {
      const auto owner = static_cast<std::size_t>(visible.piece - _scene.pieces.data());
      const Look& before = lastLooks.size() == _scene.pieces.size() ? lastLooks[owner] : Look{};
      if (before.runs != 0 && before.instance.position == visible.position)
        level = std::min(level, visible.position.z);
    }
  }
  return level == std::numeric_limits<float>::max() ? _layer.level : level;
}

std::vector<PiecePass::Layer> PiecePass::Prepare(const Frame& _frame) {
  faceVertices.clear();
  faceOwners.clear();
  wallInstances.clear();
  std::swap(lastLooks, looks);
  looks.assign(_frame.scene.pieces.size(), {});
  std::vector<Layer> layers;
  const Scene& scene = _frame.scene;
  settling = false;
  for (PieceLayer& source : ArrangeInLayers(scene)) {
    Layer& layer = layers.emplace_back();
    layer.level = StillLevel(scene, source);
    settling = settling || layer.level != source.level;
    layer.exposed = AppendFaces(scene, source.exposed, layer.level, EXPOSED_RUN);
    layer.cutOut = {layer.exposed.first,
                    layer.exposed.count +
                        AppendFaces(scene, source.bordering, layer.level, BORDERING_RUN).count};
    layer.tiled = AppendFaces(scene, source.enclosed, layer.level, ENCLOSED_RUN);
    AppendWalls(_frame, source.exposed, layer);
  }
  faces.Fill(std::as_bytes(std::span(faceVertices)));
  wallInstanceBuffer.Fill(std::as_bytes(std::span(wallInstances)), GL_STREAM_DRAW);
  return layers;
}

std::optional<std::vector<PiecePass::Change>> PiecePass::Changes(float _margin) const {
  if (looks.size() != lastLooks.size()) return std::nullopt;
  std::vector<Change> changes;
  for (std::size_t piece = 0; piece < looks.size(); ++piece) {
    if (looks[piece] == lastLooks[piece]) continue;
    for (const Look* look : {&lastLooks[piece], &looks[piece]}) {
      if (look->runs == 0) continue;
      changes.push_back(
          {Footprint(look->instance, _margin), std::max(look->instance.position.z, look->level)});
    }
  }
  return changes;
}

void PiecePass::Cull(const Frame& _frame, std::vector<Layer>& _layers, float _margin,
                     glm::vec4 _ground) {
  const Scene& scene = _frame.scene;
  const auto overlaps = [&](glm::vec2 _low, glm::vec2 _high) {
    return _low.x <= _ground.z && _ground.x <= _high.x && _low.y <= _ground.w &&
           _ground.y <= _high.y;
  };
  drawnFaceVertices.clear();
  for (Layer& layer : _layers) {
    // A piece draws its face, its walls and its shade over its footprint, and a painted shadow
    // below it, which may lie on a piece lower down.
    const glm::vec2 shadowShift = SHADOW_SLOPE * (layer.level + scene.pieceThickness -
                                                  PaintedShadowLevel(scene, layer.level));
    const auto draws = [&](const Instance& _instance) {
      const glm::vec4 footprint = Footprint(_instance, _margin);
      const glm::vec2 low(footprint);
      const glm::vec2 high(footprint.z, footprint.w);
      return overlaps(low, high) || overlaps(low + shadowShift, high + shadowShift);
    };
    const auto keep = [&](GlRun _run) {
      const auto first = static_cast<int>(drawnFaceVertices.size() / GlQuads::CORNERS);
      for (int quad = _run.first; quad < _run.first + _run.count; ++quad) {
        const auto corners = faceVertices.begin() + quad * GlQuads::CORNERS;
        if (!draws(*corners)) continue;
        drawnFaceVertices.insert(drawnFaceVertices.end(), corners, corners + GlQuads::CORNERS);
      }
      return GlRun{first, static_cast<int>(drawnFaceVertices.size() / GlQuads::CORNERS) - first};
    };
    // The bordering faces follow the exposed ones.
    const GlRun exposed = layer.exposed;
    const GlRun bordering{exposed.first + exposed.count, layer.cutOut.count - exposed.count};
    layer.exposed = keep(exposed);
    layer.cutOut = {layer.exposed.first, layer.exposed.count + keep(bordering).count};
    layer.tiled = keep(layer.tiled);
  }
  faces.Fill(std::as_bytes(std::span(drawnFaceVertices)));
}

void PiecePass::DrawSilhouettes(const GlQuads& _quads, GlRun _run, const Silhouette& _silhouette) {
  UseWithMask(silhouette)
      .Set("uToClip", _silhouette.toClip)
      .Set("uPlacement", glm::vec3(_silhouette.offset, _silhouette.level))
      .Set("uFade", _silhouette.fade)
      .Set("uColor", _silhouette.color);
  _quads.Draw(_run);
}

bool PiecePass::SortCasts(const Scene& _scene, const std::vector<Layer>& _layers,
                          const ShadowMap& _shadowMap) {
  const std::size_t pieces = _scene.pieces.size();
  std::swap(lastCasts, casts);
  casts.assign(pieces, {});
  for (const Layer& layer : _layers) {
    for (int quad = layer.exposed.first; quad < layer.exposed.first + layer.exposed.count; ++quad)
      casts[faceOwners[quad]] = {faceVertices[quad * GlQuads::CORNERS], layer.level, true};
  }
  // Casts are compared in the table's plane, so a stable map that has moved still tells which
  // pieces lay still. One that follows the view moves all the time, and keeps no still part.
  const bool steady =
      _shadowMap.Unmoved() || _scene.graphics.shadowProjection == ShadowProjection::STABLE_FIT;
  const bool comparable = steady && lastCasts.size() == pieces;
  stillFrames.resize(pieces);
  for (std::size_t piece = 0; piece < pieces; ++piece) {
    const bool unchanged = comparable && casts[piece].present && casts[piece] == lastCasts[piece];
    stillFrames[piece] = unchanged ? stillFrames[piece] + 1 : 0;
  }

  // A piece that has left the view keeps its shadow in the still part while it has not moved:
  // that shadow lies out of view too.
  const auto holds = [&](std::size_t _piece) {
    const Cast& still = stillCasts[_piece];
    return !still.present || still == casts[_piece] ||
           (!casts[_piece].present && stillPieces[_piece] == _scene.pieces[_piece]);
  };
  const bool sameCasters = stillCount > 0 && stillCasts.size() == pieces &&
                           std::ranges::all_of(std::views::iota(std::size_t{0}, pieces), holds);
  if (sameCasters && _shadowMap.HoldsStill()) {
    ++stillAge;
    return false;
  }
  // Only a change among the pieces tells of a sort; a map that has moved on is just redrawn.
  if (stillCount > 0 && !sameCasters && stillAge < SHORTEST_STILL_FRAMES)
    stillPause = STILL_PAUSE_FRAMES;
  stillCasts.assign(pieces, {});
  stillCount = 0;
  if (stillPause > 0) {
    --stillPause;
    return false;
  }
  stillPieces.resize(pieces);
  for (std::size_t piece = 0; piece < pieces; ++piece) {
    if (stillFrames[piece] >= STILL_FRAMES) {
      stillCasts[piece] = casts[piece];
      stillPieces[piece] = _scene.pieces[piece];
      ++stillCount;
    }
  }
  if (stillCount >= FEWEST_STILL_CASTERS) {
    if (!sameCasters) stillAge = 0;
    return true;
  }
  stillCasts.assign(pieces, {});
  stillCount = 0;
  return false;
}

glm::vec4 PiecePass::Footprint(const Instance& _instance, float _margin) {
  glm::vec2 low(std::numeric_limits<float>::max());
  glm::vec2 high(std::numeric_limits<float>::lowest());
  for (const glm::vec2 corner : {glm::vec2(0, 0), {1, 0}, {0, 1}, {1, 1}}) {
    const glm::vec2 cellPoint =
        glm::mix(_instance.bounds.min - _margin, _instance.bounds.max + _margin, corner);
    const glm::vec2 point = glm::vec2(_instance.position) + _instance.across * cellPoint.x +
                            _instance.down * cellPoint.y;
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  return {low, high};
}

std::vector<PiecePass::CastRun> PiecePass::GatherCasts(const std::vector<Layer>& _layers,
                                                       bool _still) {
  std::vector<CastRun> runs;
  for (const Layer& layer : _layers) {
    const auto first = static_cast<int>(casterVertices.size() / GlQuads::CORNERS);
    for (int quad = layer.exposed.first; quad < layer.exposed.first + layer.exposed.count; ++quad) {
      if (stillCasts[faceOwners[quad]].present != _still) continue;
      const auto corners = faceVertices.begin() + quad * GlQuads::CORNERS;
      casterVertices.insert(casterVertices.end(), corners, corners + GlQuads::CORNERS);
    }
    const int count = static_cast<int>(casterVertices.size() / GlQuads::CORNERS) - first;
    if (count > 0) runs.push_back({{first, count}, layer.level});
  }
  return runs;
}

bool PiecePass::CastShadows(const Frame& _frame, const std::vector<Layer>& _layers,
                            ShadowMap& _shadowMap) {
  const Scene& scene = _frame.scene;
  const glm::mat4 toMap = _shadowMap.Fit(_frame);
  const float texelInCells =
      2 / toMap[0].x / static_cast<float>(_frame.preset.shadowMapSize) / _frame.cellSize;
  mask.BindForDensity(MASK_UNIT, ShapeMask::TEXELS_PER_CELL * texelInCells);
  // Over the still part, what is drawn is noted, so that the next frame can put the part back.
  const auto cast = [&](const GlQuads& _quads, GlRun _run, float _level, bool _overStill) {
    const float top = _level + scene.pieceThickness;
    const float height = top - scene.tableLevel;
    const float penumbra = Penumbra(height / _frame.cellSize, texelInCells);
    const glm::vec2 offset = SHADOW_SLOPE * height;
    DrawSilhouettes(_quads, _run,
                    {.toClip = toMap,
                     .offset = offset,
                     .level = 0,
                     .fade = {-penumbra / 2, penumbra},
                     .color = {1, ShadowMap::StoredHeight(scene, top), 0, 0}});
    if (!_overStill) return;
    for (int quad = _run.first; quad < _run.first + _run.count; ++quad) {
      _shadowMap.Touch(Footprint(casterVertices[quad * GlQuads::CORNERS], penumbra) +
                       glm::vec4(offset, offset));
    }
  };

  const bool redrawStill = SortCasts(scene, _layers, _shadowMap);
  const bool fromStill = stillCount > 0;
  const bool asBefore = fromStill == std::exchange(castFromStill, fromStill) && !redrawStill;
  if (!fromStill) {
    _shadowMap.Begin(false);
    for (const Layer& layer : _layers) cast(faces, layer.exposed, layer.level, false);
    _shadowMap.End();
    return asBefore;
  }

  casterVertices.clear();
  const std::vector<CastRun> still =
      redrawStill ? GatherCasts(_layers, true) : std::vector<CastRun>();
  const std::vector<CastRun> moving = GatherCasts(_layers, false);
  casters.Fill(std::as_bytes(std::span(casterVertices)));
  if (redrawStill) {
    _shadowMap.BeginStill();
    for (const CastRun& run : still) cast(casters, run.quads, run.level, false);
    _shadowMap.End();
  }
  if (moving.empty()) {
    _shadowMap.ShowStill();
    return asBefore;
  }
  _shadowMap.Begin(true);
  for (const CastRun& run : moving) cast(casters, run.quads, run.level, true);
  _shadowMap.End();
  return asBefore;
}

void PiecePass::DrawGroundShade(const Frame& _frame, const Layer& _layer, bool _withShadow) {
  const Scene& scene = _frame.scene;
  gl.glDepthMask(GL_FALSE);
  if (_withShadow) {
    const float ground = PaintedShadowLevel(scene, _layer.level);
    const float height = _layer.level + scene.pieceThickness - ground;
    // Centred on the outline, so that the shadows of joined pieces add up to one.
    const float penumbra = Penumbra(height / _frame.cellSize, 1 / PixelsPerCell(_frame, ground));
    DrawSilhouettes(faces, _layer.exposed,
                    {.toClip = _frame.toClip,
                     .offset = SHADOW_SLOPE * height,
                     .level = ground,
                     .fade = {-penumbra, penumbra},
                     .color = {0, 0, 0, SHADOW_STRENGTH}});
  }
  const float nearness =
      1 - (_layer.level - scene.tableLevel) / scene.pieceThickness / OCCLUSION_HEIGHT;
  if (scene.graphics.ambientOcclusion && nearness > 0) {
    DrawSilhouettes(faces, _layer.exposed,
                    {.toClip = _frame.toClip,
                     .offset = {},
                     .level = _layer.level,
                     .fade = {-OCCLUSION_REACH / 2, OCCLUSION_REACH},
                     .color = {0, 0, 0, OCCLUSION_STRENGTH * std::min(nearness, 1.0F)}});
  }
  gl.glDepthMask(GL_TRUE);
}

void PiecePass::DrawWalls(const Frame& _frame, const Layer& _layer) {
  if (_layer.walls.empty()) return;
  wall.Use()
      .Set("uToClip", _frame.toClip)
      .Set("uThickness", _frame.scene.pieceThickness)
      .Set("uTowardsLamp", TOWARDS_LAMP)
      .Set("uEdgeSharpness", _frame.EdgeSharpness());
  gl.glEnable(GL_CULL_FACE);
  for (const Layer::Walls& walls : _layer.walls) {
    wallMeshes.DrawInstances(walls.mesh, wallInstanceBuffer, INSTANCE_ATTRIBUTES, walls.pieces);
  }
  gl.glDisable(GL_CULL_FACE);
}

void PiecePass::UseFaceProgram(FacePrograms& _programs, const Frame& _frame, const Layer& _layer,
                               const ShadowMap* _shadowMap) {
  const Scene& scene = _frame.scene;
  GlProgram& solid = _shadowMap != nullptr ? _programs.shadowed : _programs.solid;
  GlProgram& program = UseWithMask(scene.simplePieces ? _programs.simple : solid);
  program.Set("uPicture", PICTURE_UNIT)
      .Set("uToClip", _frame.toClip)
      .Set("uGrid", glm::vec2(scene.grid))
      .Set("uThickness", scene.pieceThickness)
      .Set("uEyeHeight", scene.camera.position.z)
      .Set("uCellPixels", _frame.PixelsPerUnit(1) * _frame.cellSize)
      .Set("uTowardsLamp", TOWARDS_LAMP)
      .Set("uEdgeSharpness", _frame.EdgeSharpness());
  if (_shadowMap != nullptr) {
    _shadowMap->Apply(program, _frame);
    program.Set("uOwnHeight",
                glm::vec2(ShadowMap::StoredHeight(scene, _layer.level + scene.pieceThickness),
                          ShadowMap::HEIGHT_RANGE));
  }
}

void PiecePass::Draw(const Frame& _frame, const Layer& _layer, const GlTexture& _picture,
                     const ShadowMap* _shadowMap) {
  // Distances bear any mipmap well, so one serves the whole layer even under a tilted camera.
  mask.BindForDensity(MASK_UNIT, ShapeMask::TEXELS_PER_CELL / PixelsPerCell(_frame, _layer.level));
  DrawGroundShade(_frame, _layer, _shadowMap == nullptr && !_frame.scene.simplePieces);
  DrawWalls(_frame, _layer);

  _frame.BindFlat(_picture, PICTURE_UNIT, _frame.preset.pictureFilter,
                  1.0F / _frame.scene.board.size, _layer.level);
  if (_layer.tiled.count > 0) {
    UseFaceProgram(tiledFaces, _frame, _layer, _shadowMap);
    gl.glDisable(GL_BLEND);
    faces.Draw(_layer.tiled);
    gl.glEnable(GL_BLEND);
  }
  UseFaceProgram(cutOutFaces, _frame, _layer, _shadowMap);
  faces.Draw(_layer.cutOut);
}

}  // namespace piecemeal
