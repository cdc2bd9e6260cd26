/*
 * Feeds pointer, key, wheel and touch input to the table and checks how it moves the camera or the
 * held piece. The helpers set input and then run frames, because gestures are worked out as the
 * table runs. Camera checks often take the world point under a screen position before a gesture
 * and expect it under the pointer afterwards. On these screens world x grows towards the left and
 * y towards the top.
 */
#include "table_fixture.h"

namespace piecemeal {
namespace {

using testing::IsEmpty;

class GestureTest : public TableTest {
 protected:
  static constexpr glm::vec2 MIDDLE{640, 360};

  /// Presses at one point, moves to another, and lets go after a while.
  void Stroke(MouseButton _button, glm::vec2 _from, glm::vec2 _to, double _seconds) {
    input.MovePointer(_from);
    input.SetButton(_button, true);
    // No frame runs between the press and this move, so the travel has to be measured from where
    // the button went down.
    input.MovePointer(_to);
    table.RunFor(_seconds);
    input.SetButton(_button, false);
    // Gives the table time to act on the release before the caller looks at the events.
    table.RunFor(0.05);
  }

  void Hold(Key _key, double _seconds) {
    input.SetKey(_key, true);
    table.RunFor(_seconds);
    input.SetKey(_key, false);
    table.RunFrame();
  }

  void Fingers(TouchPhase _phase, glm::vec2 _first, glm::vec2 _second) {
    // Reports the first finger without running a frame, so that both fingers change in the same
    // frame.
    input.ReportTouch({1, _first, _phase});
    Finger(2, _phase, _second);
  }

  void Finger(int _id, TouchPhase _phase, glm::vec2 _position) {
    input.ReportTouch({_id, _position, _phase});
    table.RunFrame();
  }

  TableCamera& camera = table.camera;
};

TEST_F(GestureTest, TapsAndHoldsAreToldApartByTimeAndTravel) {
  struct Case {
    MouseButton button;
    float travel;
    double seconds;
    std::vector<std::string> events;
  };
  // A left tap depends on time alone: 50 pixels in 0.45 seconds still count. A hold and a right
  // tap allow 6 pixels of travel but not 7. After 0.6 seconds it is too late for a tap and too
  // early for a hold.
  for (const Case& expected : std::initializer_list<Case>{
           {MouseButton::Left, 50, 0.45, {"tap"}},
           {MouseButton::Left, 0, 0.6, {}},
           {MouseButton::Left, 6, 2, {"hold"}},
           {MouseButton::Left, 7, 2, {}},
           {MouseButton::Right, 6, 0.45, {"right tap"}},
           {MouseButton::Right, 7, 0.45, {}},
           {MouseButton::Right, 0, 0.6, {}},
       }) {
    Stroke(expected.button, MIDDLE, MIDDLE + glm::vec2(expected.travel, 0), expected.seconds);
    EXPECT_EQ(table.TakeEvents(), expected.events)
        << expected.travel << " pixels in " << expected.seconds;
  }
}

TEST_F(GestureTest, APanKeepsTheGrabbedPointUnderThePointerAndABriskOneGlidesOn) {
  const glm::vec3 grabbed = camera.GetWorldPoint(MIDDLE);
  Stroke(MouseButton::Left, MIDDLE, {800, 300}, 0.6);
  // The slow stroke must not glide, so the point is still under the pointer a second later.
  table.RunFor(1);
  EXPECT_THAT(camera.GetWorldPoint({800, 300}), IsAt(grabbed));

  const float before = scene.camera.position.x;
  Stroke(MouseButton::Left, MIDDLE, {660, 360}, 0.05);
  table.RunFor(1);
  const float dragged = camera.GetWorldPoint(MIDDLE).x - camera.GetWorldPoint({660, 360}).x;
  // The drag accounts for 1 of the 2.125 and the glide after letting go for the other 1.125.
  EXPECT_NEAR(scene.camera.position.x - before, dragged * 2.125, 0.01);
}

TEST_F(GestureTest, PressesOverControlsOrOnOtherPagesLeaveTheTableAlone) {
  // Puts a piece under the middle of the screen, so that a press that got through would have
  // something to take.
  table.Put(table.At(1, 1), {0.1, 0.1});
  const SceneCamera view = scene.camera;
  input.MovePointer(MIDDLE, true);
  input.SetButton(MouseButton::Left, true);
  input.MovePointer({700, 400});
  input.SetButton(MouseButton::Left, false);
  table.RunFor(0.2);
  // The focus stays on for the keys below, which would otherwise pan and zoom.
  input.SetInputFieldFocused(true);
  Hold(Key::W, 0.2);
  Hold(Key::UpArrow, 0.2);
  table.app.puzzlePageShown = false;
  Stroke(MouseButton::Left, MIDDLE, {700, 400}, 0.2);

  EXPECT_EQ(scene.camera, view);
  EXPECT_THAT(table.handEvents, IsEmpty());
}

TEST_F(GestureTest, TheWheelZoomsAboutThePointerWithinLimitsThatShiftLifts) {
  input.MovePointer({1000, 500});
  const glm::vec3 under = camera.GetWorldPoint({1000, 500});
  const auto scroll = [&](float _notches) {
    input.Scroll(_notches);
    table.RunFrame();
    // Checked after each scroll, also when a limit cuts the zoom short.
    EXPECT_THAT(camera.GetWorldPoint({1000, 500}), IsAt(under));
    return camera.ZoomDistance();
  };
  EXPECT_NEAR(scroll(1), 2.2 - 0.21, 1e-5);
  // The nearest distance is 0.6 - 0.0168 = 0.5832, and 50 notches would go far past it.
  EXPECT_NEAR(scroll(50), 0.6 - 0.42 * 80 / 2000, 1e-5);
  EXPECT_EQ(scroll(-500), 5);

  input.SetKey(Key::LeftShift, true);
  // With shift held, one notch goes beyond 5, where 500 notches had stopped before. Zooming in may
  // then pass the near limit but must not reach the table.
  EXPECT_GT(scroll(-1), 5);
  EXPECT_GT(scroll(500), 0);
}

TEST_F(GestureTest, TheRightButtonAndTheArrowsZoomAndTiltAboutTheViewTarget) {
  Stroke(MouseButton::Right, {200, 200}, {250, 220}, 0.1);
  EXPECT_NEAR(scene.camera.tilt, -20, 1e-3);
  EXPECT_NEAR(camera.ZoomDistance(), 2.2 - 1.5 * 0.21, 1e-4);
  EXPECT_THAT(camera.GetCameraTargetWorldPoint(), IsAt({0, 0}, 0.02F));

  Hold(Key::RightArrow, 1);
  // The left arrow below turns 10 degrees in 0.2 seconds. At that pace a full second would lead
  // from -20 to -70, so the exact -35 is the limit.
  EXPECT_EQ(scene.camera.tilt, -35);
  Hold(Key::LeftArrow, 0.2);
  EXPECT_NEAR(scene.camera.tilt, -25, 1e-3);
  Hold(Key::DownArrow, 3);
  EXPECT_EQ(camera.ZoomDistance(), 5);
}

TEST_F(GestureTest, KeysPanAndTheViewSpringsBackInsideItsLimits) {
  EXPECT_THAT(camera.ViewLimits().min, IsAt({-1.6, -4.1 - 1.6}));
  Hold(Key::A, 0.5);
  EXPECT_THAT(scene.camera.position, IsAt({1.1, 0}, 0.01F));

  Hold(Key::W, 2);
  // While the key is held the view may overshoot. It returns only after the release, to about 1.6.
  EXPECT_GT(scene.camera.position.y, 2.2);
  table.RunFor(3);
  EXPECT_NEAR(scene.camera.position.y, 1.595, 0.006);
}

TEST_F(GestureTest, TheMousePansByPushingAnEdgeOfTheFullScreen) {
  const auto push = [&](glm::vec2 _at, glm::vec2 _step) {
    input.MovePointer(_at);
    input.MoveMouse(_step);
    table.RunFor(0.2);
    return scene.camera.position;
  };
  // The first three pushes do nothing: the window is not full screen, the pointer is short of the
  // edge, or the mouse moves away from the edge.
  EXPECT_THAT(push({1279, 360}, {80, 0}), IsAt({0, 0}));
  table.app.device.fullScreen = true;
  EXPECT_THAT(push({1200, 360}, {80, 0}), IsAt({0, 0}));
  EXPECT_THAT(push({1279, 360}, {-80, 0}), IsAt({0, 0}));
  // Comes to 0.308.
  const float step = 0.7F * 8 * 2.2F / 40;
  EXPECT_THAT(push({1279, 360}, {80, 0}), IsAt({-step, 0}));
  // Positions add up from push to push. Pushing the top edge halfway between the middle and the
  // left corner moves the view by a full step up and half a step left, from -0.308 to -0.154.
  EXPECT_THAT(push({320, 720}, {0, 80}), IsAt({-step / 2, step}));
}

TEST_F(GestureTest, TwoFingersZoomAndTiltAndTheRemainingOnePansOn) {
  Fingers(TouchPhase::Began, {540, 360}, {740, 360});
  Fingers(TouchPhase::Moved, {440, 360}, {840, 360});
  // The fingers go from 200 to 400 pixels apart, which halves the distance of 2.2.
  EXPECT_NEAR(camera.ZoomDistance(), 1.1, 1e-4);
  Fingers(TouchPhase::Moved, {440, 410}, {840, 310});
  // One finger is now 100 pixels higher over a width of 400, a slope of 0.25 or about 14 degrees.
  EXPECT_NEAR(scene.camera.tilt, -glm::degrees(std::atan(0.25)), 1e-3);

  table.RunFor(1);
  Finger(1, TouchPhase::Ended, {440, 410});
  table.RunFrame();
  // Taken after the first finger has left, so the pan must start from where the second one is,
  // without a jump.
  const glm::vec3 grabbed = camera.GetWorldPoint({840, 310});
  Finger(2, TouchPhase::Moved, {800, 310});
  EXPECT_THAT(camera.GetWorldPoint({800, 310}), IsAt(grabbed));
}

TEST_F(GestureTest, ASecondFingerTwistsTheHeldPieceAndCannotTakeOverTheDrag) {
  Piece& piece = table.At(2, 2);
  table.Put(piece, {0.1, 0.1});
  Finger(1, TouchPhase::Began, MIDDLE);
  Finger(2, TouchPhase::Began, {840, 360});
  Finger(2, TouchPhase::Moved, {840, 310});
  // The line between the fingers turns by about 14 degrees and the piece by three times that,
  // about 42.
  EXPECT_NEAR(piece.angle, 3 * glm::degrees(std::atan(0.25)), 1e-3);

  const glm::vec3 position = piece.position;
  Finger(1, TouchPhase::Ended, MIDDLE);
  // The second finger is still down here and must not drag the piece on or cause another move.
  table.RunFor(1);
  EXPECT_EQ(table.moves.size(), 1);
  EXPECT_THAT(piece.position, IsAt(position));
}

TEST_F(GestureTest, TwoFingersOnOnePiecePickItUpOnlyIfItCanTurn) {
  table.Put(table.At(2, 2), {0.1, 0.1});
  for (const bool rotatePieces : {false, true}) {
    table.grid.rotatePieces = rotatePieces;
    // The fingers are only 10 pixels apart, so both land on the same piece.
    Fingers(TouchPhase::Began, {635, 360}, {645, 360});
    EXPECT_EQ(table.GetActivePiece() != nullptr, rotatePieces);
    Fingers(TouchPhase::Ended, {635, 360}, {645, 360});
    table.RunFrame();
  }
}

}  // namespace
}  // namespace piecemeal
