#pragma once

#include <memory>

#include "engine/jigsaw_puzzle.h"
#include "platform/desktop/physics/bullet_physics.h"
#include "support/fake_device.h"
#include "support/table/scripted_player.h"

namespace piecemeal {

/// Stands in for the app around a table.
struct TableSurroundings : TableHost {
  static constexpr int USER_ID = 7;

  bool IsPuzzlePageShown() const override { return puzzlePageShown; }
  int LocalUserID() const override { return USER_ID; }
  int MemberCount() const override { return memberCount; }
  bool IsSelectModeOn() const override { return selectModeOn; }
  void SetSelectMode(bool _selectModeOn) override { selectModeOn = _selectModeOn; }

  FrameClock clock;
  Scheduler scheduler{clock};
  Input input;
  FakeDevice device;
  std::unique_ptr<Physics> physics = MakeBulletPhysics();
  Scene scene;
  bool puzzlePageShown = true;
  int memberCount = 2;
  bool selectModeOn = false;
};

/// A base class, so that the surroundings are there before the table and outlive it.
struct OwnSurroundings {
  TableSurroundings app;
};

/// A table with real physics and a frame loop of its own, but no app and no window.
class HeadlessTable : private OwnSurroundings, public JigsawPuzzle {
 public:
  HeadlessTable();

  using OwnSurroundings::app;

  /// Builds a puzzle of square pieces from a plain picture, unless one is given.
  void Build(glm::ivec2 _size, int _instanceID = 1, const QImage& _picture = {});
  void RunFrame();
  void RunFor(double _seconds);

  double frameSeconds = 1.0 / 40;
  ScriptedPlayer player{*this, app.input, [this] { RunFrame(); }};
};

}  // namespace piecemeal
