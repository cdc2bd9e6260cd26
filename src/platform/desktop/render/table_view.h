#pragma once

#include <QQuickItem>
#include <atomic>
#include <memory>

#include "platform/scene.h"

namespace piecemeal {

/// The item that shows a scene in a Qt Quick window. It takes no input.
///
/// The table is drawn into a picture of the item's size just before the window renders, and only
/// in the frames that follow a change of the scene; the window's own pass copies that picture into
/// its framebuffer, with the lens's effects, beneath the items that lie over it. It fills its whole
/// rectangle, which nothing may rotate or clip. Asking for a frame is left to the changes
/// themselves, so that the window presents nothing that it has shown already.
class TableView : public QQuickItem {
  Q_OBJECT

 public:
  /// Asks for the OpenGL that the renderer needs. Call it once, before the first window is made.
  static void ChooseGraphicsApi();

  explicit TableView(QQuickItem* _parent = nullptr);

  /// Call once a frame. Nothing is drawn, or copied, while the scene stays as it was, except once
  /// more after a picture that was smeared by the camera's motion, or that drew pieces as they lay
  /// before one came to rest among them.
  void Show(const Scene& _scene);

  /// How often the table has been drawn, which tells the window's frames that showed a new table
  /// from those that only put the old one up again.
  [[nodiscard]] int DrawnFrames() const { return state->drawnFrames.load(); }

 protected:
  QSGNode* updatePaintNode(QSGNode* _node, UpdatePaintNodeData* _data) override;
  void itemChange(ItemChange _change, const ItemChangeData& _data) override;

 private:
  class TableNode;

  void FollowWindow(QQuickWindow* _window);

  /// What the item and its node, which may live on another thread, tell each other.
  struct State {
    std::atomic<int> drawnFrames = 0;
    std::atomic<bool> settling = false;
  };

  Scene scene;
  bool sceneChanged = true;
  /// The window's pixels that the table was last given.
  QRect pixels;
  QMetaObject::Connection windowResized;
  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace piecemeal
