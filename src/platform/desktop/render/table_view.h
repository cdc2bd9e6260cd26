#pragma once

#include <QQuickFramebufferObject>
#include <atomic>
#include <memory>

#include "platform/scene.h"

namespace piecemeal {

/// The item that shows a scene in a Qt Quick window. It takes no input.
class TableView : public QQuickFramebufferObject {
  Q_OBJECT

 public:
  /// Asks for the OpenGL that the renderer needs. Call it once, before the first window is made.
  static void ChooseGraphicsApi();

  explicit TableView(QQuickItem* _parent = nullptr);

  /// Call once a frame. Nothing is drawn, or copied, while the scene stays as it was.
  void Show(const Scene& _scene);

  Renderer* createRenderer() const override;

  /// How often the table has been drawn, which tells the window's frames that showed a new table
  /// from those that only put the old one up again.
  [[nodiscard]] int DrawnFrames() const { return drawnFrames->load(); }

 private:
  class SceneDrawer;

  Scene scene;
  std::shared_ptr<std::atomic<int>> drawnFrames = std::make_shared<std::atomic<int>>(0);
};

}  // namespace piecemeal
