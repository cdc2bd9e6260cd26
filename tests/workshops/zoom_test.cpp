/*
 * Steers the lobby's picture with simulated pointer, wheel, keys and fingers, and measures where
 * its content ends up. Input is set first and takes effect in the next frame, which Frames runs
 * with a fixed step of 0.025 seconds. The expected numbers depend on that step and on the default
 * scale of 0.5, so a change to either changes them.
 */
#include "support/app/bare_shell.h"
#include "workshops/pictures/lobby_picture.h"

namespace piecemeal {
namespace {

/// A view of 1000 x 1000 units in which the content is first 1000.5 x 500.5, at (-0.25, 249.75).
struct Zoom : testing::Test, BareShell {
  static constexpr double STEP = 0.025;
  static constexpr double NEAR = 0.01;

  Zoom() {
    device.screenSize = {1280, 1400};
    // OnScreen needs the scale factor and the height of this screen size, so the update comes
    // before any input.
    shell.screen.Update();
    zoom.SetView({ORIGIN, QSizeF(1000, 1000)});
    zoom.SetContentRefSize({2001, 1001});
  }

  void Frames(int _count = 1) {
    for (; _count > 0; --_count) {
      frameClock.Advance(STEP);
      input.BeginFrame();
      picture.Update();
    }
  }
  /// From a point of the view.
  glm::vec2 OnScreen(double _x, double _y) const {
    const QPointF pixel = (ORIGIN + QPointF(_x, _y)) * shell.screen.ScaleFactor();
    // Pointer positions count upwards from the bottom edge, while the view counts downwards from
    // the top.
    return {pixel.x(), shell.screen.Height() - pixel.y()};
  }
  void Point(double _x, double _y, bool _overUI = false) {
    input.MovePointer(OnScreen(_x, _y), _overUI);
    Frames();
  }
  void Button(bool _down) {
    input.SetButton(MouseButton::Left, _down);
    Frames();
  }
  void Finger(int _id, TouchPhase _phase, double _x, double _y) {
    // Unlike Point and Button this runs no frame, so that two fingers can change within the same
    // one.
    input.ReportTouch({.fingerID = _id, .position = OnScreen(_x, _y), .phase = _phase});
  }
  double Scale() const { return zoom.Content().width() / 2001; }
  QPointF Centre() const { return zoom.Content().center(); }

  static constexpr QPointF ORIGIN{40, 60};
  LobbyPicture picture{shell};
  ZoomRect& zoom = *picture.Zoom();
};

TEST_F(Zoom, TheDefaultViewFitsAnyPictureEvenOneOfASinglePixel) {
  // The scale is the view's 1000 units over the longer side less one: 1000 / 2000 = 0.5 for 2001
  // pixels, 1000 / 500 = 2 for 501. A single pixel would divide by zero and fills the view
  // instead; an empty picture shows nothing.
  const std::pair<QSize, QSizeF> fits[] = {{{2001, 1001}, {1000.5, 500.5}},
                                           {{1, 501}, {2, 1002}},
                                           {{501, 1}, {1002, 2}},
                                           {{1, 1}, {1000, 1000}},
                                           {{0, 0}, {0, 0}}};
  for (const auto& [pixels, shown] : fits) {
    zoom.SetContentRefSize(pixels);
    // The default is also the smallest scale, so zooming out must change nothing.
    input.Scroll(-1);
    Frames();
    EXPECT_EQ(zoom.Content().size(), shown);
    EXPECT_EQ(Centre(), QPointF(500, 500));
  }
}

TEST_F(Zoom, WheelAndKeysZoomAboutTheCentreWithinTheBounds) {
  input.Scroll(2);
  Frames();
  // Each step of the wheel adds a tenth of the scale: 0.5 * 1.2 = 0.6. A held key adds 150% a
  // second and stops at 1.5 times the default, which is 0.75.
  EXPECT_DOUBLE_EQ(Scale(), 0.6);
  input.SetKey(Key::UpArrow, true);
  Frames();
  EXPECT_DOUBLE_EQ(Scale(), 0.6 * (1 + 1.5 * STEP));
  Frames(40);
  EXPECT_DOUBLE_EQ(Scale(), 0.75);
  EXPECT_EQ(Centre(), QPointF(500, 500));
  input.SetKey(Key::DownArrow, true);
  Frames(40);
  EXPECT_DOUBLE_EQ(Scale(), 0.5);

  zoom.SetView({0, 0, 500, 300});
  EXPECT_DOUBLE_EQ(Scale(), 0.25);
  EXPECT_EQ(Centre(), QPointF(250, 150));
}

TEST_F(Zoom, TheWheelOverAPanelLeavesThePictureAlone) {
  Point(500, 500, true);
  input.Scroll(2);
  Frames();
  EXPECT_DOUBLE_EQ(Scale(), 0.5);
}

TEST_F(Zoom, ADragGlidesOnUnlessItHadComeToRest) {
  // The drag goes 20 across and 10 down, so the glide is half as long downwards. After 21 frames
  // at rest, about half a second, no speed is left.
  for (const auto& [restingFrames, glide] : {std::pair(0, 95.0), std::pair(21, 0.0)}) {
    zoom.SetToDefaultView();
    Point(500, 500);
    Button(true);
    Point(520, 510);
    EXPECT_NEAR(Centre().x(), 520, NEAR);
    EXPECT_NEAR(Centre().y(), 510, NEAR);
    Frames(restingFrames);
    Button(false);
    Frames(30);
    EXPECT_NEAR(Centre().x(), 520 + glide, NEAR);
    EXPECT_NEAR(Centre().y(), 510 + glide / 2, NEAR);
  }
}

TEST_F(Zoom, APressOnAControlOrBesideTheViewDragsNothing) {
  for (const auto& [x, overUI] : {std::pair(500, true), std::pair(-10, false)}) {
    Point(x, 500, overUI);
    Button(true);
    // The pointer is now over the view and clear of controls, yet nothing moves: where the press
    // began decides.
    Point(600, 600);
    Button(false);
    EXPECT_EQ(Centre(), QPointF(500, 500));
  }
}

TEST_F(Zoom, ContentPulledPastTheCentreIsHeldBackAndSpringsBack) {
  Point(100, 500);
  Button(true);
  // Free to follow, the content's edge would end 300 past the centre.
  for (int x = 110; x <= 900; x += 10) Point(x, 500);
  Frames(200);
  const double overshoot = zoom.Content().left() - 500;
  EXPECT_GT(overshoot, 150);
  EXPECT_LT(overshoot, 170);

  Button(false);
  // Button has already run one frame, in which the content springs back by 25.1 units.
  EXPECT_NEAR(zoom.Content().left(), 500 + overshoot - (1000 * STEP + 0.1), NEAR);
  Frames(80);
  EXPECT_NEAR(zoom.Content().left(), 500, 0.11);
}

TEST_F(Zoom, APinchZoomsAboutTheFingersAndTheOneThatStaysDragsOn) {
  Finger(1, TouchPhase::Began, 300, 500);
  // Both fingers are at the same point, so the distance to compare with is zero and the scale must
  // stay as it is.
  Finger(2, TouchPhase::Began, 300, 500);
  Frames(2);
  EXPECT_DOUBLE_EQ(Scale(), 0.5);
  for (const int finger : {1, 2}) Finger(finger, TouchPhase::Ended, 300, 500);
  Frames(2);

  Finger(1, TouchPhase::Began, 200, 500);
  Finger(2, TouchPhase::Began, 400, 500);
  Frames();
  Finger(1, TouchPhase::Moved, 180, 500);
  Finger(2, TouchPhase::Moved, 420, 500);
  // The distance grows from 200 to 240, a factor of 1.2, about the midpoint at x = 300. The centre
  // was 200 to the right of that and ends 240 to the right, at 540.
  Frames(20);
  EXPECT_NEAR(Scale(), 0.6, 1e-5);
  EXPECT_NEAR(Centre().x(), 300 + 200 * 1.2, NEAR);

  Finger(2, TouchPhase::Ended, 420, 500);
  Frames(2);
  Finger(1, TouchPhase::Moved, 180, 530);
  Frames();
  // The change from pinch to drag causes no jump: the picture moves by the 30 units of the
  // remaining finger.
  EXPECT_NEAR(Centre().x(), 540, NEAR);
  EXPECT_NEAR(Centre().y(), 530, NEAR);
}

TEST_F(Zoom, ADoubleClickBringsBackTheDefaultView) {
  input.Scroll(2);
  Point(500, 500);
  // The first click leaves the scale at 0.6, and the second one restores 0.5.
  for (const double scale : {0.6, 0.5}) {
    Button(true);
    Button(false);
    EXPECT_DOUBLE_EQ(Scale(), scale);
  }
}

}  // namespace
}  // namespace piecemeal
