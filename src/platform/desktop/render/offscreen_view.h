#pragma once

#include <QImage>
#include <QSize>
#include <memory>

#include "platform/desktop/render/scene_renderer.h"

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace piecemeal {

/// Draws scenes without a window. It needs a `QGuiApplication` on a platform that has OpenGL.
class OffscreenView {
 public:
  /// Throws `std::runtime_error` when there is no OpenGL context to be had.
  explicit OffscreenView(QSize _size);
  ~OffscreenView();
  OffscreenView(const OffscreenView&) = delete;
  OffscreenView& operator=(const OffscreenView&) = delete;

  /// Returns once the picture is complete, with this view's context current and its framebuffer
  /// bound.
  void Draw(const Scene& _scene);
  [[nodiscard]] QImage Capture(const Scene& _scene);
  /// After `Draw`: whether the same scene should be drawn once more to come to rest.
  [[nodiscard]] bool IsSettling() const { return renderer->IsSettling(); }

 private:
  std::unique_ptr<QOffscreenSurface> surface;
  std::unique_ptr<QOpenGLContext> context;
  std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
  std::unique_ptr<SceneRenderer> renderer;
};

}  // namespace piecemeal
