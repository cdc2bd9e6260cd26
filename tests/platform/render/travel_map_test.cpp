#include "platform/desktop/render/travel_map.h"

#include <gtest/gtest.h>

namespace piecemeal {
namespace {

constexpr glm::ivec2 PICTURE{160, 96};

// What each part of a panned picture holds moves with it, by any number of pixels, so redrawing the
// parts that were kept longest leaves only what was drawn since.
TEST(TravelMap, ReckonsHowFarWhatItKeepsHasMovedSinceItWasDrawn) {
  const struct {
    const char* name;
    glm::ivec2 shift;
    /// Drawn afresh after the first move: a share of the picture from its low side.
    float redrawn;
    float reach;
  } CASES[] = {
      {"kept whole", {24, 0}, 0, 48},
      {"all drawn afresh", {24, 0}, 1, 24},
      {"down and across", {-7, 5}, 0, 2 * glm::length(glm::vec2(7, 5))},
      // The picture moves away from its low side, where it is drawn as it comes into view.
      {"the new half drawn afresh", {24, 0}, 0.5F, 48},
  };
  for (const auto& [name, shift, redrawn, reach] : CASES) {
    SCOPED_TRACE(name);
    TravelMap map;
    map.Reset(PICTURE);
    map = map.Moved(shift);
    EXPECT_FLOAT_EQ(map.Reach(), glm::length(glm::vec2(shift)));
    if (redrawn > 0) {
      map.Redraw(map.Squared(
          {0, 0, static_cast<int>(static_cast<float>(PICTURE.x) * redrawn), PICTURE.y}));
    }
    map = map.Moved(shift);
    EXPECT_FLOAT_EQ(map.Reach(), reach);
  }

  // Redrawing what was drawn first, wherever it has moved, leaves the reach of what came after.
  TravelMap map;
  map.Reset(PICTURE);
  for (int step = 0; step < 3; ++step) map = map.Moved({24, 0});
  EXPECT_FLOAT_EQ(map.Reach(), 72);
  map.Redraw(map.Squared({72, 0, PICTURE.x - 72, PICTURE.y}));
  EXPECT_FLOAT_EQ(map.Reach(), 48);
  // What the first strip drew lies in two squares, which keep it while one pixel of them does.
  map.Redraw({41, 0, 31, PICTURE.y});
  EXPECT_FLOAT_EQ(map.Reach(), 48);
  map.Redraw({40, 0, 32, PICTURE.y});
  EXPECT_FLOAT_EQ(map.Reach(), 24);

  // A pan there and back brings the travel to nothing, but not what it kept on the way.
  map.Reset(PICTURE);
  EXPECT_TRUE(map.IsWhole());
  for (int step = 0; step < 4; ++step) map = map.Moved({9, 0});
  map.Redraw(map.Squared({0, 0, PICTURE.x / 2, PICTURE.y}));
  for (int step = 0; step < 4; ++step) map = map.Moved({-9, 0});
  EXPECT_FALSE(map.IsWhole());
  EXPECT_GT(map.Reach(), 0);
}

}  // namespace
}  // namespace piecemeal
