#include "platform/desktop/render/table_view.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGSimpleRectNode>
#include <functional>

#include <gtest/gtest.h>

#include "solved_scene.h"
#include "support/wait_for.h"

namespace piecemeal {
namespace {

/// An item of one opaque colour, such as a page's panel.
class Panel : public QQuickItem {
 public:
  explicit Panel(QQuickItem* _parent) : QQuickItem(_parent) { setFlag(ItemHasContents); }

 protected:
  QSGNode* updatePaintNode(QSGNode* _node, UpdatePaintNodeData*) override {
    auto* node = _node != nullptr ? static_cast<QSGSimpleRectNode*>(_node) : new QSGSimpleRectNode;
    node->setRect(boundingRect());
    node->setColor(Qt::green);
    return node;
  }
};

/// The table alone in a window, which counts the frames that it presents.
struct TableViewWindow : testing::Test {
  TableViewWindow() {
    window.resize(640, 480);
    // Not a colour of the table, so that its gaps would show.
    window.setColor(Qt::magenta);
    view.setZ(-1);
    view.setSize(window.size());
    QObject::connect(&window, &QQuickWindow::frameSwapped, [this] { ++frames; });
    view.Show(scene);
    window.show();
  }

  static void SetUpTestSuite() {
    qputenv("QSG_RENDER_LOOP", "basic");
    TableView::ChooseGraphicsApi();
  }

  QQuickWindow window;
  TableView view{window.contentItem()};
  Scene scene = SolvedScene(4, 3);
  int frames = 0;
};

TEST_F(TableViewWindow, ShowsTheSceneUprightAndDrawsOnlyWhenItChanges) {
  ASSERT_TRUE(WaitFor([&] { return frames > 0; }));
  const QPoint topRight = PixelOf(scene, {-0.75F, 0.5F, scene.board.level});
  const QColor shown = window.grabWindow().pixelColor(topRight);
  EXPECT_NEAR(shown.red(), 222, 10);
  EXPECT_NEAR(shown.green(), 43, 10);

  // A new window draws a few times by itself; one that redraws for every call never gets a quiet
  // spell.
  int quietCalls = 0;
  EXPECT_TRUE(WaitFor([&] {
    quietCalls = std::exchange(frames, 0) == 0 ? quietCalls + 1 : 0;
    view.Show(scene);
    return quietCalls > 200;
  }));

  scene.pieces.clear();
  view.Show(scene);
  ASSERT_TRUE(WaitFor([&] { return frames > 0; }));
  EXPECT_GT(window.grabWindow().pixelColor(topRight).blue(), 200);
}

/// A window that shows nothing but the table presents a frame only for a new picture of it.
TEST_F(TableViewWindow, PresentsOneFrameForEachNewSceneAndOneMoreToTakeTheSmearOff) {
  ASSERT_TRUE(WaitFor([&] { return view.DrawnFrames() > 0; }));
  // Whatever a new window draws by itself.
  ASSERT_TRUE(WaitFor([&] { return std::exchange(frames, 0) == 0; }));

  const auto framesFor = [&](const std::function<void()>& _change) {
    const int drawnBefore = view.DrawnFrames();
    frames = 0;
    for (int frame = 0; frame < 8; ++frame) {
      _change();
      view.Show(scene);
      // Longer than the window needs to present what was asked of it.
      std::ignore = WaitFor([] { return false; }, std::chrono::milliseconds(30));
    }
    return std::pair(frames, view.DrawnFrames() - drawnBefore);
  };
  EXPECT_EQ(framesFor([&] { scene.pieces[0].position.x += 0.01F; }), std::pair(8, 8));
  EXPECT_EQ(framesFor([] {}), std::pair(0, 0));

  scene.graphics.postProcessLayer = scene.graphics.motionBlur = true;
  // A step that smears the picture by less than a pixel leaves nothing to take off.
  for (const auto& [step, presented] : {std::pair(0.05F, 4), std::pair(0.001F, 3)}) {
    int moves = 3;
    EXPECT_EQ(framesFor([&] {
                if (moves-- > 0) scene.camera.position.x += step;
              }),
              std::pair(presented, presented))
        << step;
  }
}

// The window draws what lies over the table after it, and frames that change only those items show
// the table that was drawn before.
TEST_F(TableViewWindow, ItemsOverTheTableCoverItAndMoveWithoutItBeingDrawnAgain) {
  ASSERT_TRUE(WaitFor([&] { return frames > 0; }));
  const QImage table = window.grabWindow();
  Panel panel(window.contentItem());
  panel.setSize({200, 100});
  const int drawn = view.DrawnFrames();
  for (const QPoint place : {QPoint(100, 50), QPoint(300, 300)}) {
    panel.setPosition(place);
    frames = 0;
    ASSERT_TRUE(WaitFor([&] { return frames > 0; }));
    const QImage shown = window.grabWindow();
    for (const QPoint spot : {QPoint(200, 100), QPoint(400, 350), QPoint(20, 460)}) {
      EXPECT_EQ(shown.pixel(spot), panel.contains(panel.mapFromScene(spot))
                                       ? QColor(Qt::green).rgb()
                                       : table.pixel(spot))
          << place.x() << ", " << spot.x();
    }
  }
  EXPECT_EQ(view.DrawnFrames(), drawn);
}

// The table's place among the window's pixels is counted from the window's lower edge, so a window
// that grows taller under a table that stays where it is must still show the table at the top.
TEST_F(TableViewWindow, StaysWhereItIsWhenTheWindowGrowsTaller) {
  ASSERT_TRUE(WaitFor([&] { return frames > 0; }));
  const QPoint nearTheTop(320, 4);
  const QRgb top = window.grabWindow().pixel(nearTheTop);
  ASSERT_NE(top, QColor(Qt::magenta).rgb());

  window.resize(640, 600);
  frames = 0;
  EXPECT_TRUE(WaitFor([&] {
    const QImage shown = window.grabWindow();
    return shown.height() == 600 && shown.pixel(nearTheTop) == top &&
           shown.pixel(QPoint(320, 560)) == QColor(Qt::magenta).rgb();
  }));
}

}  // namespace
}  // namespace piecemeal
