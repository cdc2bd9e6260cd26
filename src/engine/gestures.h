#pragma once

#include <cstdint>
#include <optional>

#include "engine/camera_controls.h"
#include "engine/hand.h"
#include "engine/picture_colors.h"
#include "engine/selection.h"
#include "platform/input.h"

namespace piecemeal {

/// Turns mouse, fingers and keys into picking, dragging, turning, selecting, panning and taps.
class Gestures {
 public:
  /// What the gestures act on.
  struct Targets {
    const PieceGrid& grid;
    Hand& hand;
    Selection& selection;
    const PictureColors& colors;
    TableCamera& camera;
    CameraControls& controls;
    Board& board;
    Connector& connector;
    TableHooks& hooks;
    TableHost& host;
  };

  Gestures(const Targets& _targets, const Input& _input, const FrameClock& _clock)
      : table(_targets), input(_input), clock(_clock) {}

  /// Once a frame while the table is on show.
  void Update();
  /// Once a frame on every page: Control and Shift hold the select mode on.
  void UpdateSelectModeKeys();

 private:
  enum class PanningType : std::uint8_t { NONE, MOUSE, ONE_TOUCH, TWO_TOUCH, ROTATE_PIECE };

  struct Press {
    double startTime;
    glm::vec2 startPosition;
    glm::vec2 latestPosition;
  };

  void PointerDown();
  void MousePressed();
  void MouseHeld();
  void OneTouch(const Touch& _touch);
  void TwoTouches(const Touch& _first, const Touch& _second);
  void StartTwoTouches(const Touch& _first, const Touch& _second);
  void Pinch(const Touch& _first, const Touch& _second);
  void PointerUp();
  void ReleasePiece(Piece& _piece);
  void RightButton();
  void PieceKeys(Piece& _piece);

  /// Samples a colour or paints the selection, if those tools are on. Returns whether it painted on
  /// a piece.
  bool UseTools(glm::vec2 _position);
  /// Picks up what is under the pointer. Failing that, or with a tool on, takes hold of the table.
  void Grab(PanningType _pan);
  bool PickUp(glm::vec2 _position);
  void Drag(glm::vec2 _position);
  void StartPan(PanningType _pan);
  void ContinuePan();

  [[nodiscard]] bool IsModifierOn() const;
  [[nodiscard]] bool IsHolding() const { return table.hand.GetActivePiece() != nullptr; }
  [[nodiscard]] bool IsTap(const Press& _press) const;
  [[nodiscard]] bool IsStill(const Press& _press) const;
  [[nodiscard]] glm::vec3 TablePointBetween(const Touch& _first, const Touch& _second) const;

  Targets table;
  const Input& input;
  const FrameClock& clock;

  std::optional<Press> press;
  std::optional<Press> rightPress;
  PanningType panning = PanningType::NONE;
  bool panCheckedForHold = false;
  std::size_t prevTouchCount = 0;

  double activateTime = 0;
  std::int64_t activateFrame = 0;
  glm::vec2 prevDragScreenPosition{};

  float startCameraZoomDistance = 0;
  float startTouchDistance = 0;
  float prevTouchAngle = 0;
};

}  // namespace piecemeal
