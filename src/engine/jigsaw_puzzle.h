#pragma once

#include <QImage>
#include <string>
#include <string_view>

#include "base/task.h"
#include "engine/board.h"
#include "engine/camera_controls.h"
#include "engine/connector.h"
#include "engine/gestures.h"
#include "engine/hand.h"
#include "engine/picture_colors.h"
#include "engine/piece_bodies.h"
#include "engine/piece_grid.h"
#include "engine/quality.h"
#include "engine/replay.h"
#include "engine/reservations.h"
#include "engine/scatter.h"
#include "engine/score.h"
#include "engine/selection.h"
#include "engine/sends.h"
#include "engine/sort_marker.h"
#include "engine/sorter.h"
#include "engine/table_camera.h"
#include "engine/table_hooks.h"
#include "engine/upkeep.h"

namespace piecemeal {

/// What a table runs on. All of it must outlive the table, which does not call the host while it is
/// constructed.
struct TableServices {
  Scheduler& scheduler;
  const Input& input;
  const Device& device;
  Physics& physics;
  Scene& scene;
  TableHost& host;
};

/// The puzzle table. It needs no window: it reads `Input`, describes itself in a `Scene` and
/// reports through the hooks. Its parts are public, each with the operations of one subject.
class JigsawPuzzle : protected TableHooks {
 public:
  explicit JigsawPuzzle(const TableServices& _services);

  /// Once, before the first build.
  void Initialize();
  /// Builds and scatters a puzzle, ending everything that was going on in the previous one.
  /// `_scale` is half the width and height of the board. A size below 2 either way leaves the table
  /// empty.
  void InitializePuzzle(const QImage& _image, glm::ivec2 _size, glm::vec2 _scale, int _instanceID);
  /// When a puzzle is left: releases the picture and leaves the pieces as they are.
  void CleanUpPuzzle();
  /// The frame step. Call it in every frame, on every page, after the scheduler's step.
  void Update();

  [[nodiscard]] std::string StateToJSON() const;
  /// Restores a freshly built table; show or hide the box first. False if the text does not fit
  /// this puzzle.
  bool JSONToState(std::string_view _text);

  /// Drops the box onto the table, upright, from a position.
  void ShowBox(glm::vec3 _position);
  void HideBox();

  /// A piece of the current puzzle, or the box while it is shown, or none.
  [[nodiscard]] Piece* GetObjectByName(std::string_view _name);
  [[nodiscard]] Piece* GetActivePiece() const { return hand.GetActivePiece(); }
  /// Null between puzzles.
  [[nodiscard]] const QImage& Image() const { return scene.picture; }

  /// The shape set of the top-left piece, on which all piece names depend.
  std::string topLeftPiece = "11";
  /// Without it, a build leaves every piece lying over its place.
  bool scatterPieces = true;

 private:
  Scene& scene;
  const Device& device;
  const FrameClock& clock;
  TableHost& host;

 public:
  PieceGrid grid;
  Scatter scatter;
  Score score;
  TableCamera camera;
  Quality quality;
  PieceBodies bodies;
  Board board;
  Connector connector;
  Selection selection;
  PictureColors colors;
  Hand hand;
  Reservations reservations;
  Sends sends;
  Replay replay;
  SortMarker marker;
  Sorter sorter;

 private:
  void LetGoOf(Piece& _piece);
  void EndActivity();
  void FitSceneToPuzzle();
  void ReadScreenSize();
  void WriteScene();

  CameraControls controls;
  Gestures gestures;
  Upkeep upkeep;
  /// The tasks of the current build.
  TaskScope tasks;
};

}  // namespace piecemeal
