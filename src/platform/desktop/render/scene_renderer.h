#pragma once

#include <memory>

#include <glm/vec2.hpp>

namespace piecemeal {

struct Scene;

/// Draws scenes with OpenGL 3.3 or OpenGL ES 3.0. It must be made, used and destroyed with one
/// context current.
///
/// It is built for machines that rasterise in software, where every pixel and triangle counts:
/// there is no depth test and no multisampling. Things are painted from the table upwards and work
/// out the coverage of their own edges.
class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Fills a framebuffer of `_size` pixels, which needs no depth attachment.
  void Draw(const Scene& _scene, unsigned _framebuffer, glm::ivec2 _size);

  /// Whether the last picture holds motion blur, so that the same scene should be drawn once more
  /// to come to rest.
  [[nodiscard]] bool IsSmeared() const;

 private:
  struct Passes;
  std::unique_ptr<Passes> passes;
};

}  // namespace piecemeal
