#pragma once

#include <QQuickFramebufferObject>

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

 private:
  class SceneDrawer;

  Scene scene;
};

}  // namespace piecemeal
