#include "platform/desktop/render/table_view.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSurfaceFormat>

#include "platform/desktop/render/scene_renderer.h"

namespace piecemeal {

/// Lives with the window's OpenGL context, which may be on another thread: hence its own copy of
/// the scene.
class TableView::SceneDrawer : public QQuickFramebufferObject::Renderer {
 public:
  explicit SceneDrawer(std::shared_ptr<std::atomic<int>> _drawnFrames)
      : drawnFrames(std::move(_drawnFrames)) {}

 protected:
  void synchronize(QQuickFramebufferObject* _item) override {
    scene = static_cast<TableView*>(_item)->scene;
  }

  void render() override {
    const QOpenGLFramebufferObject& target = *framebufferObject();
    if (!renderer) renderer.emplace();
    renderer->Draw(scene, target.handle(), {target.width(), target.height()});
    QQuickOpenGLUtils::resetOpenGLState();
    ++*drawnFrames;
    if (renderer->IsSmeared()) update();
  }

 private:
  std::shared_ptr<std::atomic<int>> drawnFrames;
  Scene scene;
  std::optional<SceneRenderer> renderer;
};

void TableView::ChooseGraphicsApi() {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  if (QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGLES) {
    format.setVersion(3, 0);
  } else {
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
  }
  QSurfaceFormat::setDefaultFormat(format);
}

TableView::TableView(QQuickItem* _parent) : QQuickFramebufferObject(_parent) {
  setMirrorVertically(true);
}

void TableView::Show(const Scene& _scene) {
  if (_scene == scene) return;
  scene = _scene;
  update();
}

QQuickFramebufferObject::Renderer* TableView::createRenderer() const {
  return new SceneDrawer(drawnFrames);
}

}  // namespace piecemeal
