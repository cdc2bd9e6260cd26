#include "platform/desktop/render/table_view.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSurfaceFormat>
#include <optional>

#include "platform/desktop/render/scene_renderer.h"

namespace piecemeal {

/// Lives with the window's OpenGL context, which may be on another thread: hence its own copy of
/// the scene. It is made, and destroyed, with that context current.
class TableView::TableNode : public QSGSimpleTextureNode {
 public:
  TableNode(QQuickWindow& _window, std::shared_ptr<State> _state)
      : window(_window), state(std::move(_state)) {
    setTextureCoordinatesTransform(MirrorVertically);
    setOwnsTexture(true);
    // Before the window's own pass begins, since the table has one of its own.
    drawing = QObject::connect(
        &window, &QQuickWindow::beforeRendering, &window, [this] { Render(); },
        Qt::DirectConnection);
  }
  ~TableNode() override { QObject::disconnect(drawing); }
  TableNode(const TableNode&) = delete;
  TableNode& operator=(const TableNode&) = delete;

  /// While the item's thread waits.
  void Synchronize(const Scene& _scene, QSize _size) {
    scene = _scene;
    pending = true;
    if (!target || target->size() != _size) {
      target.emplace(_size);
      setTexture(QNativeInterface::QSGOpenGLTexture::fromNative(target->texture(), &window, _size));
    }
    setRect(0, 0, _size.width(), _size.height());
  }

 private:
  void Render() {
    if (!pending || !target) return;
    pending = false;
    window.beginExternalCommands();
    if (!renderer) renderer.emplace();
    renderer->Draw(scene, target->handle(), {target->width(), target->height()});
    QQuickOpenGLUtils::resetOpenGLState();
    window.endExternalCommands();
    state->smeared = renderer->IsSmeared();
    ++state->drawnFrames;
  }

  QQuickWindow& window;
  std::shared_ptr<State> state;
  QMetaObject::Connection drawing;
  Scene scene;
  bool pending = false;
  std::optional<QOpenGLFramebufferObject> target;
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

TableView::TableView(QQuickItem* _parent) : QQuickItem(_parent) {
  setFlag(ItemHasContents);
  // A new size needs a new texture, drawn afresh.
  const auto resized = [this] {
    sceneChanged = true;
    update();
  };
  connect(this, &QQuickItem::widthChanged, this, resized);
  connect(this, &QQuickItem::heightChanged, this, resized);
}

void TableView::Show(const Scene& _scene) {
  // The same scene once more takes the smear of the camera's motion off the picture, but only
  // when the motion has ended: while it goes on, the next scene comes soon enough.
  if (_scene == scene && !state->smeared.exchange(false)) return;
  scene = _scene;
  sceneChanged = true;
  update();
}

QSGNode* TableView::updatePaintNode(QSGNode* _node, UpdatePaintNodeData*) {
  const QSize size = (boundingRect().size() * window()->effectiveDevicePixelRatio()).toSize();
  if (size.isEmpty()) {
    delete _node;
    return nullptr;
  }
  auto* node = static_cast<TableNode*>(_node);
  if (node == nullptr) {
    node = new TableNode(*window(), state);
    sceneChanged = true;
  }
  if (std::exchange(sceneChanged, false)) node->Synchronize(scene, size);
  return node;
}

}  // namespace piecemeal
