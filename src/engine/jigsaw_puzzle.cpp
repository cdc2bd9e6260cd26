/*
 * Builds a puzzle on the table, steps its parts once a frame and copies the outcome into the
 * scene. Initialize must run first, because InitializePuzzle refuses to build without scatter
 * spots. In a frame, input moves pieces and sets their flags, the physics then catches up, and
 * WriteScene comes last. The parts share one grid. HideBox goes through LetGoOf and a new build
 * through EndActivity, so that hand, selection and reservations let go first.
 */
#include "engine/jigsaw_puzzle.h"

#include "base/log.h"
#include "engine/focus.h"
#include "engine/geometry.h"
#include "engine/saved_state.h"

namespace piecemeal {
namespace {

/// A setting for the smallest puzzles and for those of `FINEST_PIECE_COUNT` pieces or more.
struct ByFineness {
  float coarse;
  float fine;
};

constexpr float FINEST_PIECE_COUNT = 2000;
constexpr ByFineness BOX_SCALE{1, 0.5F};
constexpr ByFineness GRAIN_ACROSS{20, 40};
constexpr ByFineness GRAIN_DOWN{50, 100};
constexpr ByFineness MIN_ZOOM_DISTANCE{0.6F, 0.18F};
constexpr ByFineness FOCAL_LENGTH{0.04F, 0.02F};

constexpr float ABOVE_THE_SCATTER = 1;

}  // namespace

// Members are constructed in the order of the class, not of this list. The board is given `tasks`
// and a callback that uses the hand before either exists, so it may only store them while it is
// constructed.
JigsawPuzzle::JigsawPuzzle(const TableServices& _services)
    : scene(_services.scene),
      device(_services.device),
      clock(_services.scheduler.Clock()),
      host(_services.host),
      score(clock),
      camera(grid, scene),
      quality(scene.graphics, device, _services.scheduler),
      bodies(grid, _services.physics),
      board(grid, score, *this, clock, tasks, [this](Piece& _piece) { LetGoOf(_piece); }),
      connector(grid, board, bodies, camera, *this),
      selection(grid, camera, *this),
      colors(grid, scene),
      hand(grid, camera, selection, connector, board, score, quality, *this, host, clock),
      reservations(grid, host, clock),
      sends(grid, connector, clock, tasks),
      replay(grid, sends, connector, board, reservations, hand, *this),
      marker(clock),
      sorter(grid, marker, colors, sends, score),
      controls(camera, _services.input, device, quality, clock),
      gestures({grid, hand, selection, colors, camera, controls, board, connector, *this, host},
               _services.input, clock),
      upkeep(grid, bodies, camera, _services.scheduler),
      tasks(_services.scheduler) {}

void JigsawPuzzle::Initialize() { scatter.InitializeScatter(ScatterMap::Ring()); }

void JigsawPuzzle::InitializePuzzle(const QImage& _image, glm::ivec2 _size, glm::vec2 _scale,
                                    int _instanceID) {
  // Checked before anything is ended or replaced, so a refused build leaves the previous puzzle as
  // it was.
  if (scatter.SpotCount() == 0) {
    Log::Error("InitializePuzzle(): Initialize must be called first.");
    return;
  }
  EndActivity();
  // Must precede FitSceneToPuzzle, which copies useSimplePieces into the scene.
  quality.ResetQuality();
  scene.picture = _image;
  scatter.instanceID = _instanceID;
  grid.SetPieces(_size, _scale * 2.0F, topLeftPiece);
  if (scatterPieces) {
    for (Piece* piece : grid.Pieces()) scatter.PutOnSpot(grid, *piece);
  }
  FitSceneToPuzzle();
  // A box that is still out from the last puzzle must not end up under the new pieces.
  grid.box.position.z = ABOVE_THE_SCATTER;
  // Stacking reads the positions of the pieces and the box, so both must be in place by now.
  bodies.Stack();

  score.SetPuzzleMoves(0);
  score.SetElapsedTime(0);
  board.NoteIfPuzzleSolved();
  // The scene already shows the new puzzle when the start hook runs.
  WriteScene();
  PuzzleStartHandler();
}

void JigsawPuzzle::CleanUpPuzzle() {
  EndActivity();
  scene.picture = {};
}

void JigsawPuzzle::Update() {
  // Comes before the gestures, because picking turns screen points into rays through the scene's
  // camera.
  ReadScreenSize();
  if (grid.PieceCount() > 0 && host.IsPuzzlePageShown()) gestures.Update();
  gestures.UpdateSelectModeKeys();
  quality.Update();
  reservations.Update();
  sends.Update();
  marker.Update();
  // Runs after the gestures, so pieces picked up or dropped in this frame lose or get their bodies
  // before the physics steps.
  bodies.Step(static_cast<float>(clock.DeltaTime()));
  if (scene.graphics.depthOfField) {
    scene.graphics.focusDistance =
        FollowFocus(grid, camera, GetActivePiece(), scene.graphics.focusDistance,
                    static_cast<float>(clock.UnscaledDeltaTime()));
  }
  WriteScene();
}

std::string JigsawPuzzle::StateToJSON() const { return WriteState(grid, scatter); }

bool JigsawPuzzle::JSONToState(std::string_view _text) {
  const bool restored = ReadState(_text, grid, scatter, board);
  // Done after a failed read too, so that physics, camera and scene match whatever the table then
  // holds.
  bodies.Stack();
  camera.UpdateBounds();
  WriteScene();
  return restored;
}

void JigsawPuzzle::ShowBox(glm::vec3 _position) {
  grid.box.container = Piece::Container::OBJECTS;
  grid.box.position = _position;
  grid.box.angle = 0;
}

void JigsawPuzzle::HideBox() {
  // The hand must let go before Retire clears the flags, or it would go on dragging a box that is
  // put away.
  LetGoOf(grid.box);
  grid.box.Retire();
}

Piece* JigsawPuzzle::GetObjectByName(std::string_view _name) {
  return _name == grid.box.name && grid.box.IsMovable() ? &grid.box : grid.FindPiece(_name);
}

void JigsawPuzzle::LetGoOf(Piece& _piece) {
  hand.LetGoOf(_piece);
  reservations.UnreservePiece(_piece);
  selection.SelectPieceAndConnected(_piece, true);
}

// Leaves the pieces where they lie and only ends what was being done with them.
void JigsawPuzzle::EndActivity() {
  tasks.StopAll();
  sends.Clear();
  reservations.Clear();
  marker.HideMarker();
  // Not DropActivePiece, which could join pieces and report a move while the puzzle is being
  // ended.
  hand.DeactivateActivePiece();
  selection.DeselectAllPieces();
  selection.selectingPieces = false;
  colors.samplingColor = false;
}

void JigsawPuzzle::FitSceneToPuzzle() {
  // Runs from 0 for an empty table to 1 at 2000 pieces and stays there. With 500 pieces it is
  // 0.25, so the box scale is 1 - 0.25 * 0.5 = 0.875 and the grain across is 25.
  const float fineness = std::min(1.0F, static_cast<float>(grid.PieceCount()) / FINEST_PIECE_COUNT);
  const auto fit = [fineness](ByFineness _setting) {
    return std::lerp(_setting.coarse, _setting.fine, fineness);
  };
  grid.boxScale = fit(BOX_SCALE);
  scene.tableLevel = TABLE_LEVEL;
  scene.tableTiling = {fit(GRAIN_ACROSS), fit(GRAIN_DOWN)};
  scene.board.level = PLACED_LEVEL;
  scene.board.size = grid.BoardSize();
  // At least 1 each way, even if the table is empty.
  scene.grid = glm::max(grid.Size(), 1);
  scene.pieceThickness = grid.PieceThickness();
  scene.simplePieces = quality.useSimplePieces;
  scene.graphics.focalLength = fit(FOCAL_LENGTH);
  ReadScreenSize();
  camera.Reset(fit(MIN_ZOOM_DISTANCE));
}

void JigsawPuzzle::ReadScreenSize() {
  const QSize size = device.ScreenSize();
  // An empty size keeps the last viewport, so its width and height never become zero here.
  if (!size.isEmpty()) scene.camera.viewport = {size.width(), size.height()};
}

// Rewrites these parts of the scene from scratch. The scene holds copies, so a change to a piece
// shows only after the next call.
void JigsawPuzzle::WriteScene() {
  scene.pieces.clear();
  for (const Piece* piece : grid.Pieces()) {
    scene.pieces.push_back({piece->shape, piece->place.x, piece->place.y, piece->position,
                            piece->angle, piece->selected, piece->IsPlaced()});
  }
  scene.box.reset();
  if (grid.box.IsMovable()) scene.box = SceneBox{grid.box.position, grid.box.angle, grid.boxScale};
  scene.markers = marker.Markers(camera.ZoomDistance());
  scene.labels = reservations.Labels();
  scene.selectionBox = selection.Box();
}

}  // namespace piecemeal
