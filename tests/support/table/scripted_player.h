#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/jigsaw_puzzle.h"
#include "platform/input.h"

namespace piecemeal {

/// Plays on a table with nothing but the mouse. It looks at the table to see where things are, and
/// zooms, pans and clears pieces out of the way as a person would have to. Whatever it cannot do
/// throws `std::runtime_error`.
class ScriptedPlayer {
 public:
  /// `_runFrame` runs one frame of the app, or of all apps, with some time passing.
  ScriptedPlayer(JigsawPuzzle& _table, Input& _input, std::function<void()> _runFrame)
      : table(_table), input(_input), runFrame(std::move(_runFrame)) {}

  /// Presses on a piece, or on "box", and keeps the button down. If the table does not give it up,
  /// lets go again and returns false.
  bool PickUp(std::string_view _name);
  /// Drags until the position of the held piece is `_position`, and holds it still there.
  void DragTo(glm::vec2 _position);
  /// Lets go without a throw and without turning the piece.
  void Drop();
  /// Lets go while moving at `_velocity`, in world units per second.
  void Throw(glm::vec2 _velocity);

  /// Clicks a piece, which turns it to the next right angle. Each click counts as a move.
  void Click(std::string_view _name);
  /// Clicks a piece until it is upright.
  void TurnUpright(std::string_view _name);
  /// Picks a piece up, drags it and drops it: one move.
  void MoveTo(std::string_view _name, glm::vec2 _position);
  /// Turns a piece upright and drops it on its place on the board.
  void DropInPlace(std::string_view _name);
  /// Turns two neighbours upright and drops the first where it fits the second.
  void JoinTo(std::string_view _name, std::string_view _neighbour);
  /// Places every piece that is not placed yet.
  void Solve();

  [[nodiscard]] Piece& Find(std::string_view _name) const;
  /// The screen point over the middle of a piece.
  [[nodiscard]] glm::vec2 ScreenPointOf(const Piece& _piece) const;

 private:
  void Take(std::string_view _name);
  void BringIntoView(const Piece& _piece);
  void PanBy(glm::vec2 _screenOffset);
  glm::vec2 Uncover(const Piece& _piece);
  [[nodiscard]] std::optional<glm::vec2> BarePointOf(const Piece& _piece) const;
  [[nodiscard]] const Piece* FreePieceAt(glm::vec2 _screenPoint) const;
  [[nodiscard]] glm::vec2 Project(glm::vec3 _worldPoint) const;
  /// Whether a screen point is clear of the edges, where a drag pans the view.
  [[nodiscard]] bool IsInMidScreen(glm::vec2 _screenPoint) const;
  [[nodiscard]] const Piece& Held() const;

  void PointAt(glm::vec2 _screenPoint);
  void Press(glm::vec2 _screenPoint);
  void Release();
  void HoldUntil(float _secondsSincePress);

  JigsawPuzzle& table;
  Input& input;
  std::function<void()> runFrame;
  glm::vec2 pressPoint{};
  float pressTime = 0;
};

}  // namespace piecemeal
