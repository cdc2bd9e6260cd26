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

  /// Draws the table into a picture of `_size` pixels that the renderer keeps, when the scene has
  /// changed. Where only a few pieces have, it draws only the part of the picture that they change.
  void Draw(const Scene& _scene, glm::ivec2 _size);
  /// After `Draw`, as often as the picture is needed, with the scene that was drawn: fills the
  /// viewport of the bound framebuffer, which must be of the picture's size and needs no depth
  /// attachment.
  void Show(const Scene& _scene);

  /// Whether the last picture holds motion blur, or pieces drawn as they lay before one came to
  /// rest among them, so that the same scene should be drawn once more to come to rest.
  [[nodiscard]] bool IsSettling() const;

 private:
  struct Passes;
  std::unique_ptr<Passes> passes;
  glm::ivec2 size{};
};

}  // namespace piecemeal
