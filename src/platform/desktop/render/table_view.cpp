#include "platform/desktop/render/table_view.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSurfaceFormat>
#include <optional>

#include "platform/desktop/render/scene_renderer.h"

namespace piecemeal {

/// Lives with the window's OpenGL context, which may be on another thread: hence its own copy of
/// the scene. It is made, and destroyed, with that context current. The window draws it in its
/// place among the other items, straight into the window's framebuffer, so whatever lies over the
/// table is drawn over it.
class TableView::TableNode : public QSGRenderNode {
 public:
  TableNode(QQuickWindow& _window, std::shared_ptr<State> _state)
      : window(_window), state(std::move(_state)) {}

  /// While the item's thread waits. `_area` is in the item's own units; `_pixels` are in the
  /// window's framebuffer, counted from its bottom left.
  void Synchronize(const Scene& _scene, QRectF _area, QRect _pixels) {
    scene = _scene;
    area = _area;
    pixels = _pixels;
    pending = true;
    markDirty(DirtyMaterial);
  }

  /// Not aware of depth, so the window draws its items strictly from the bottom up, and those over
  /// the table after it.
  [[nodiscard]] RenderingFlags flags() const override {
    return BoundedRectRendering | OpaqueRendering;
  }
  [[nodiscard]] QRectF rect() const override { return area; }
  [[nodiscard]] StateFlags changedStates() const override {
    return DepthState | StencilState | ScissorState | ColorState | BlendState | CullState |
           ViewportState | RenderTargetState;
  }

  /// Before the window's own pass begins: the table, when it has changed, has passes of its own.
  void prepare() override {
    if (!pending) return;
    pending = false;
    window.beginExternalCommands();
    if (!renderer) renderer.emplace();
    renderer->Draw(scene, {pixels.width(), pixels.height()});
    QQuickOpenGLUtils::resetOpenGLState();
    window.endExternalCommands();
    state->settling = renderer->IsSettling();
    ++state->drawnFrames;
  }

  /// In every frame of the window, which clears what it showed before: the picture that was drawn
  /// last, which costs one pass over the item's pixels.
  void render(const RenderState* /*_state*/) override {
    if (!renderer) return;
    QOpenGLContext::currentContext()->functions()->glViewport(pixels.x(), pixels.y(),
                                                              pixels.width(), pixels.height());
    renderer->Show(scene);
    QQuickOpenGLUtils::resetOpenGLState();
  }

  /// The window lets its graphics go, and draws the table afresh when it shows it again.
  void releaseResources() override {
    renderer.reset();
    pending = true;
  }

 private:
  QQuickWindow& window;
  std::shared_ptr<State> state;
  Scene scene;
  QRectF area;
  QRect pixels;
  bool pending = false;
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
  // A new size needs a new picture, drawn afresh, and a new place one drawn elsewhere. Both show
  // as other pixels than those that the node was given last.
  for (const auto change : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                            &QQuickItem::heightChanged}) {
    connect(this, change, this, &QQuickItem::update);
  }
  // An item made with its parent is in its window before it can hear of it.
  FollowWindow(window());
}

void TableView::Show(const Scene& _scene) {
  // The same scene once more takes the smear of the camera's motion off the picture, but only
  // when the motion has ended: while it goes on, the next scene comes soon enough.
  if (_scene == scene && !state->settling.exchange(false)) return;
  scene = _scene;
  sceneChanged = true;
  update();
}

QSGNode* TableView::updatePaintNode(QSGNode* _node, UpdatePaintNodeData*) {
  const qreal ratio = window()->effectiveDevicePixelRatio();
  const QRectF inWindow = mapRectToScene(boundingRect());
  const QRect inPixels(
      (QPointF(inWindow.left(), window()->height() - inWindow.bottom()) * ratio).toPoint(),
      (inWindow.size() * ratio).toSize());
  if (inPixels.isEmpty()) {
    delete _node;
    return nullptr;
  }
  auto* node = static_cast<TableNode*>(_node);
  if (node == nullptr) {
    node = new TableNode(*window(), state);
    sceneChanged = true;
  }
  if (std::exchange(sceneChanged, false) || inPixels != pixels) {
    pixels = inPixels;
    node->Synchronize(scene, boundingRect(), pixels);
  }
  return node;
}

void TableView::itemChange(ItemChange _change, const ItemChangeData& _data) {
  // The table's place in the window's pixels is counted from the window's lower edge, and in
  // device pixels, so a taller window or another screen moves it where the item does not move.
  if (_change == ItemDevicePixelRatioHasChanged) update();
  if (_change == ItemSceneChange) FollowWindow(_data.window);
  QQuickItem::itemChange(_change, _data);
}

void TableView::FollowWindow(QQuickWindow* _window) {
  disconnect(windowResized);
  if (_window != nullptr)
    windowResized = connect(_window, &QWindow::heightChanged, this, &QQuickItem::update);
}

}  // namespace piecemeal
