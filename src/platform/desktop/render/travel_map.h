#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace piecemeal {

/// While the camera pans, the picture is moved by whole pixels and only what comes into view is
/// drawn, so each part of it was drawn when the pan had taken the picture so far. This notes that,
/// as the least and greatest of the pan's travel, in pixels, at which what each square of the
/// picture's content was drawn. The squares move with the content, so moving the picture by any
/// number of pixels never mixes what two of them hold.
class TravelMap {
 public:
  /// Pixels along a side of a square.
  static constexpr int SQUARE = 16;

  /// The rectangles of pixels, as for `Redraw`, that moving a picture of `_size` pixels by `_shift`
  /// brings into view: a strip along each side that it moves away from.
  [[nodiscard]] static std::vector<glm::ivec4> ComingIntoView(glm::ivec2 _size, glm::ivec2 _shift);

  /// All of a picture of `_size` pixels, drawn before the pan has taken it anywhere.
  void Reset(glm::ivec2 _size);
  /// The map once the picture is moved by `_shift` pixels. What that brings into view is drawn
  /// then.
  [[nodiscard]] TravelMap Moved(glm::ivec2 _shift) const;
  /// Notes that a rectangle of pixels, its least x and y and its width and height, is drawn now.
  void Redraw(glm::ivec4 _pixels);
  /// The rectangle of pixels, as for `Redraw`, widened to the edges of the squares that it touches,
  /// within the picture.
  [[nodiscard]] glm::ivec4 Squared(glm::ivec4 _pixels) const;
  /// How far, in pixels, the picture has been moved since the longest kept part of it was drawn.
  [[nodiscard]] float Reach() const;

  /// Whether the picture has not been moved since it was drawn whole: a pan back and forth may
  /// bring the travel back to nothing and still keep what it drew on the way.
  [[nodiscard]] bool IsWhole() const { return whole; }

 private:
  struct Square {
    glm::ivec2 least{};
    glm::ivec2 most{};
    bool drawn = false;
  };

  [[nodiscard]] Square& At(glm::ivec2 _square);
  [[nodiscard]] const Square* Find(glm::ivec2 _square) const;

  glm::ivec2 size{};
  glm::ivec2 travel{};
  bool whole = true;
  /// The squares in view, from `first`, which holds the content at the top left of the picture.
  glm::ivec2 first{};
  glm::ivec2 count{};
  std::vector<Square> squares;
};

}  // namespace piecemeal
