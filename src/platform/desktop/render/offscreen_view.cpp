/*
 * Renders scenes into a framebuffer object through a context of its own. The constructor makes
 * that context current before it creates the framebuffer and the renderer, and drawing makes it
 * current again if another has taken its place.
 */
#include "platform/desktop/render/offscreen_view.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <stdexcept>

namespace piecemeal {

OffscreenView::OffscreenView(QSize _size)
    : surface(std::make_unique<QOffscreenSurface>()), context(std::make_unique<QOpenGLContext>()) {
  surface->create();
  if (!context->create() || !context->makeCurrent(surface.get()))
    throw std::runtime_error("OpenGL is not available");
  // Colour only: Qt attaches no depth or stencil buffer unless asked.
  framebuffer = std::make_unique<QOpenGLFramebufferObject>(_size);
  renderer = std::make_unique<SceneRenderer>();
}

// The members that hold OpenGL objects go next, and need their context.
OffscreenView::~OffscreenView() { context->makeCurrent(surface.get()); }

void OffscreenView::Draw(const Scene& _scene) {
  if (QOpenGLContext::currentContext() != context.get()) context->makeCurrent(surface.get());
  const glm::ivec2 size{framebuffer->width(), framebuffer->height()};
  renderer->Draw(_scene, size);
  // Bound after the drawing step, so that `Show` fills this framebuffer whatever that step left
  // bound.
  framebuffer->bind();
  context->functions()->glViewport(0, 0, size.x, size.y);
  renderer->Show(_scene);
  context->functions()->glFinish();
}

QImage OffscreenView::Capture(const Scene& _scene) {
  Draw(_scene);
  return framebuffer->toImage();
}

}  // namespace piecemeal
