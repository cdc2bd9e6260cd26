/*
 * Checks what a running table does without the player: it sheds graphics effects when frames are
 * slow, picks effects by memory at build time, focuses the lens, and rescues pieces that are lost
 * or far away. The tests set positions, frame length or device figures directly, then let
 * simulated time pass with RunFor. They read the outcome from the scene and the grid, so the order
 * matters: a check made before enough time has passed would see the old state.
 */
#include "support/log_capture.h"
#include "table_fixture.h"

namespace piecemeal {
namespace {

using QualityTest = TableTest;
using UpkeepTest = TableTest;

/// A letter for each effect that is on, then the quality level.
std::string Effects(const Scene& _scene) {
  // An effect that is off leaves no letter, so "PA2" means layer and ambient occlusion at level 2,
  // and a bare "2" means no effect is left.
  const GraphicsSettings& on = _scene.graphics;
  return fmt::format("{}{}{}{}{}{}", on.depthOfField ? "D" : "", on.motionBlur ? "M" : "",
                     on.vignette ? "V" : "", on.postProcessLayer ? "P" : "",
                     on.ambientOcclusion ? "A" : "", on.qualityLevel);
}

TEST_F(QualityTest, SlowFramesTakeOneRungEveryFiveSeconds) {
  // A single frame of 0.15 s among quick ones must not cost a rung, so the full "DMVPA2" is still
  // expected.
  table.RunFor(6);
  table.frameSeconds = 0.15;
  table.RunFrame();
  table.frameSeconds = 1.0 / 32;
  table.RunFor(6);
  EXPECT_EQ(Effects(scene), "DMVPA2");

  table.frameSeconds = 1.0 / 20;
  table.RunFor(1);
  // Each pass runs 5.05 s, just over one interval, so exactly one rung goes per pass. The doubled
  // "0" shows that the ladder stops at its lowest rung.
  for (const char* rung : {"MVPA2", "VPA2", "PA2", "2", "1", "0", "0"}) {
    EXPECT_EQ(Effects(scene), rung);
    table.RunFor(5.05);
  }
}

TEST_F(QualityTest, TheLayerNeverTakesARungByItself) {
  // With the layer as the one effect switched on, a single step both removes it and reaches level
  // 1, instead of stopping at "2".
  scene.graphics.postProcessLayer = true;
  table.quality.DecreaseQuality();
  EXPECT_EQ(Effects(scene), "1");
}

TEST_F(QualityTest, ABuildChoosesByTheDevicesMemoryUnlessQualityIsManual) {
  // The rows share one table and run in order. 2047 and 2048 stand on either side of the memory
  // limit; the middle row has ample memory but manual quality, and expects what the row before it
  // left.
  for (const auto& [megabytes, automatic, simple, effects] :
       std::initializer_list<std::tuple<int, bool, bool, std::string>>{
           {2047, true, true, "0"}, {4096, false, true, "0"}, {2048, true, false, "DMVPA2"}}) {
    table.app.device.memoryMegabytes = megabytes;
    table.quality.autoQuality = automatic;
    table.Build({4, 3});
    EXPECT_EQ(scene.simplePieces, simple) << megabytes;
    table.RunFor(0.25);
    EXPECT_EQ(Effects(scene), effects) << megabytes;
  }
}

TEST_F(QualityTest, TheLensFollowsTheMiddleOfTheViewOrTheHeldPiece) {
  table.RunFor(2);
  EXPECT_NEAR(scene.graphics.focusDistance, 2.2 - PLACED_LEVEL + 0.02, 1e-4);

  // With nothing held, the distance runs to PLACED_LEVEL plus 0.02; with a piece held, it runs to
  // that piece's own height.
  table.Put(table.At(1, 1), {1, 0.5});
  ASSERT_TRUE(player.PickUp("11TL-1"));
  table.RunFor(2);
  EXPECT_NEAR(scene.graphics.focusDistance, 2.2 - table.At(1, 1).position.z, 1e-4);
}

TEST_F(UpkeepTest, LostPiecesArePutOnTheSurfaceUnderThemAndOthersLeftAlone) {
  const LogCapture log;
  table.Put(table.At(1, 1), {0.5, 0.5});
  table.board.PlacePiece(table.At(2, 2));
  table.ShowBox({-3, 0, 0.125});
  table.RunFor(6);
  EXPECT_FALSE(log.Contains("being"));

  // Three kinds of loss: a placed piece at a wrong height, a position that is not a number, and an
  // infinite coordinate. The box keeps its good x of -3 and only y returns to 0.
  table.At(2, 2).position.z = 0.047F;
  table.At(3, 3).position = glm::vec3(NAN);
  table.grid.box.position.y = INFINITY;
  table.RunFor(5);

  EXPECT_EQ(table.At(2, 2).position, table.grid.PiecePosition({2, 2}));
  EXPECT_THAT(table.At(3, 3).position, IsAt({0, 0}));
  EXPECT_NEAR(table.At(3, 3).position.z, PLACED_LEVEL, 1e-6);
  EXPECT_THAT(table.grid.box.position, IsAt({-3, 0}));
}

TEST_F(UpkeepTest, OnlyPiecesFarBeyondTheViewLimitsArePushedBack) {
  // The pieces lie at x = -5.1 and x = -4.1. The first must move back by more than 0.25, while the
  // second must not move.
  table.Put(table.At(1, 1), {-1.6 - 3.5, 0});
  table.Put(table.At(5, 5), {-1.6 - 2.5, 0});
  table.RunFor(6);

  EXPECT_GT(table.At(1, 1).position.x, -5.1 + 0.25);
  EXPECT_NEAR(table.At(1, 1).position.z, TABLE_LEVEL, 1e-6);
  EXPECT_THAT(table.At(5, 5).position, IsAt({-4.1, 0}));
}

}  // namespace
}  // namespace piecemeal
