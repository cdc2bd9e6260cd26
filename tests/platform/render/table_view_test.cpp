#include "platform/desktop/render/table_view.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "solved_scene.h"
#include "support/wait_for.h"

namespace piecemeal {
namespace {

TEST(TableView, ShowsTheSceneUprightAndDrawsOnlyWhenItChanges) {
  qputenv("QSG_RENDER_LOOP", "basic");
  TableView::ChooseGraphicsApi();
  QQuickWindow window;
  window.resize(640, 480);
  TableView view(window.contentItem());
  view.setSize(window.size());
  int frames = 0;
  QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { ++frames; });

  Scene scene = SolvedScene(4, 3);
  view.Show(scene);
  window.show();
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

}  // namespace
}  // namespace piecemeal
