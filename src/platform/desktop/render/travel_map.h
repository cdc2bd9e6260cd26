#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace piecemeal {

/// While the camera pans, the picture is moved by whole pixels and only what comes into view is
/// drawn, so each part of it was drawn when the pan had taken the picture so far. This notes that,
/// for squares of pixels, as the least and greatest of the pan's travel, in pixels, at which what
/// each square shows was drawn.
class TravelMap {
 public:
  /// Pixels along a side of a square.
  static constexpr int SQUARE = 16;

  /// All of a picture of `_size` pixels, drawn before the pan has taken it anywhere.
  void Reset(glm::ivec2 _size);
  /// The map once the picture is moved by `_shift` pixels, which takes the pan to `_travel`. What
  /// the move brings into view is drawn then.
  [[nodiscard]] TravelMap Moved(glm::ivec2 _shift, glm::ivec2 _travel) const;
  /// Notes that a rectangle of squares, its least x and y and its width and height in squares, is
  /// drawn at `_travel`.
  void Redraw(glm::ivec4 _squares, glm::ivec2 _travel);
  /// How far, in pixels, the picture has been moved since anything in a rectangle of squares was
  /// drawn, when the pan has taken it to `_travel`.
  [[nodiscard]] float Reach(glm::ivec4 _squares, glm::ivec2 _travel) const;

  /// Squares across and down.
  [[nodiscard]] glm::ivec2 Squares() const { return squares; }

 private:
  [[nodiscard]] glm::ivec4& At(glm::ivec2 _square) { return drawnAt[Index(_square)]; }
  [[nodiscard]] const glm::ivec4& At(glm::ivec2 _square) const { return drawnAt[Index(_square)]; }
  [[nodiscard]] std::size_t Index(glm::ivec2 _square) const {
    return static_cast<std::size_t>(_square.y) * static_cast<std::size_t>(squares.x) +
           static_cast<std::size_t>(_square.x);
  }

  glm::ivec2 size{};
  glm::ivec2 squares{};
  std::vector<glm::ivec4> drawnAt;
};

}  // namespace piecemeal
