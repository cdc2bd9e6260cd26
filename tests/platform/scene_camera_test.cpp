/*
 * Checks the camera's screen-to-world ray against a corner worked out by hand and against its own
 * projection. The second test sends a pixel out to the table and back, so picking and drawing
 * can't drift apart.
 */
#include "platform/scene_camera.h"

#include <gtest/gtest.h>

namespace piecemeal {
namespace {

TEST(SceneCamera, ScreenRightIsMinusXAndUpIsPlusY) {
  const SceneCamera camera{.position = {0, 0, 2}, .viewport = {800, 400}};
  const glm::vec3 corner = camera.ScreenPointToRay({800, 400}).AtHeight(0).value();
  // From height 2, half an opening angle of 60 degrees reaches 2 · tan 30° = 1.155 upwards; the
  // view is twice as wide as high, so its right edge lies at x = -2.309.
  EXPECT_NEAR(corner.y, 2 / std::sqrt(3.0F), 1e-5);
  EXPECT_NEAR(corner.x, -2 * corner.y, 1e-5);
  EXPECT_FALSE(camera.ScreenPointToRay({0, 0}).AtHeight(3));
}

TEST(SceneCamera, PickingAndDrawingAgreeAtEveryTilt) {
  for (const float tilt : {0.0F, -12.0F, -35.0F}) {
    const SceneCamera camera{.position = {0.4F, -1, 1.5F}, .tilt = tilt, .viewport = {720, 1280}};
    for (const glm::vec2 screen : {glm::vec2(0, 0), {700, 30}, {123, 1200}}) {
      const glm::vec3 world = camera.ScreenPointToRay(screen).AtHeight(0.048F).value();
      const glm::vec4 clip = camera.ViewProjection() * glm::vec4(world, 1);
      // Dividing by w gives -1 to 1, which is brought to 0 to 1 and then to pixels; w itself stays
      // as the depth that WorldToScreenPoint has to return in z.
      const glm::vec3 drawn((glm::vec2(clip) / clip.w + 1.0F) / 2.0F * camera.viewport, clip.w);
      EXPECT_LT(glm::distance(glm::vec2(drawn), screen), 0.01F);
      EXPECT_LT(glm::distance(camera.WorldToScreenPoint(world), drawn), 0.01F);
    }
  }
}

}  // namespace
}  // namespace piecemeal
