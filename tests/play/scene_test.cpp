/*
 * Checks what the table looks and sounds like: sounds for moves and for completion, the finished
 * picture, the printed box, the mat, the graphics choices and the developer's rebuild. The tests
 * drive the app as a player would and read the result from the plain data of the scene and from a
 * record of the sounds played, so nothing has to be drawn or heard. Several results depend on
 * time, and there the test first waits for the effect to begin and then runs for exact spans. The
 * last test uses two apps to compare how connections are credited.
 */
#include "app/features/scene_feature.h"
#include "play/players.h"
#include "play/scene/box_print.h"
#include "play/scene/sound_clips.h"
#include "shell/state/account.h"
#include "shell/state/options.h"

namespace piecemeal {
namespace {

using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

struct SceneTest : OnePlayer {
  /// Which of the clips each sound since the last call was, by position, or -1.
  std::vector<int> Heard(const std::vector<SoundClip>& _clips) {
    // Taking the record also empties it, so each call reports just what is new. Clips are compared
    // by their samples, because the one played is not the same object as the one composed for the
    // test.
    std::vector<int> heard;
    for (const RecordedSound::Played& played : std::exchange(host.app.sound.played, {})) {
      const auto found = std::ranges::find(_clips, played.clip->samples, &SoundClip::samples);
      heard.push_back(found == _clips.end() ? -1 : static_cast<int>(found - _clips.begin()));
    }
    return heard;
  }

  // Has to stay above scene, which is initialised from it.
  PuzzleScene& table = host.app.App().scene->table;
  const Scene& scene = table.scene;
  Options& options = host.app.GetShell().options;
};

TEST_F(SceneTest, DroppingSnappingAndPlacingEachHaveTheirSoundAndRestoringHasNone) {
  // The order gives the numbers expected below: 0 for a drop, 1 for a snap, 2 for a piece put in
  // place.
  const std::vector<SoundClip> clips{ComposeDropSound(), ComposeSnapSound(), ComposePlacedSound()};
  const int instanceID = host.Start(puzzle)->id;
  host.Mouse().MoveTo(host.At(2, 2).name, {-0.2F, -0.1F});
  RunFor(1s);
  EXPECT_EQ(Heard(clips).back(), 0);
  host.Mouse().JoinTo(host.At(1, 2).name, host.At(2, 2).name);
  EXPECT_EQ(Heard(clips).back(), 1);
  host.Place(4, 1);
  RunFor(1s);
  EXPECT_EQ(Heard(clips).back(), 2);

  host.Leave();
  host.Resume(instanceID);
  RunFor(1s);
  ASSERT_TRUE(host.At(4, 1).IsPlaced());
  options.SetPlayAudio(false);
  host.Place(1, 1);
  RunFor(1s);
  // The last call to Heard was before the host left, so this covers the restored pieces as well as
  // the placement made with audio off.
  EXPECT_THAT(Heard(clips), IsEmpty());
}

TEST_F(SceneTest, TheCompletionSoundFollowsThePreference) {
  std::vector<SoundClip> tunes;
  for (const CompletionSound& tune : CompletionSounds()) tunes.push_back(tune.compose());
  const int count = static_cast<int>(tunes.size());
  // Gives the puzzle a number that is larger than the number of tunes, for the choice that goes by
  // it.
  host.Start(puzzle)->id = count + 2;

  // Choice 0 is silent. Choice 1 goes by the puzzle's number: count + 2 wraps round to tune 2.
  // From 2 on a choice names a tune directly, two places lower, so count + 1 is the last one.
  // Numbers outside that range play nothing.
  const std::pair<int, std::vector<int>> cases[] = {
      {0, {}}, {1, {2}}, {2, {0}}, {count + 1, {count - 1}}, {count + 2, {}}, {-1, {}}};
  for (const auto& [choice, expected] : cases) {
    options.SetCompletionSound(choice);
    table.jigsaw.PlayCompletionSound();
    EXPECT_EQ(Heard(tunes), expected) << "choice " << choice;
  }
}

TEST(SoundClips, AreAudibleNeverClipAndBeginAndEndInSilence) {
  std::vector<SoundClip> clips{ComposeDropSound(), ComposeSnapSound(), ComposePlacedSound()};
  for (const CompletionSound& tune : CompletionSounds()) clips.push_back(tune.compose());
  for (const SoundClip& clip : clips) {
    const auto [lowest, highest] = std::ranges::minmax(clip.samples);
    // The peak is taken from both signs, since a wave may reach further below zero than above it.
    EXPECT_THAT(std::max(-lowest, highest), testing::AllOf(testing::Gt(0.2), testing::Lt(1)));
    EXPECT_NEAR(clip.samples.front(), 0, 0.1);
    // The end must be exactly zero, because a wave cut off at any other value is heard as a click.
    EXPECT_EQ(clip.samples.back(), 0);
  }
}

TEST_F(SceneTest, TheFinishedPictureFadesInThenGrowsUnderItsTitle) {
  host.Start(puzzle);
  table.jigsaw.board.CompletePuzzle();
  // Waits for the picture to appear, so that the spans below are counted from the start of its
  // fade.
  ASSERT_TRUE(RunUntil([&] { return scene.finishedImage.has_value(); }, 3s));
  const RecordedSound::Played tune = host.app.sound.played.back();
  // The copy above stays as it was when taken. Whether the tune was stopped later has to be read
  // from the record itself, hence the index.
  const std::size_t tuneIndex = host.app.sound.played.size() - 1;
  EXPECT_FLOAT_EQ(tune.volume, 0.6F);
  const auto shown = [&] { return scene.finishedImage.value_or(SceneOverlay{}); };
  const SuccessDisplay& display = table.jigsaw.successDisplay;

  RunFor(500ms);
  // Half a second in, the picture is half visible, so the fade takes one second.
  EXPECT_NEAR(shown().alpha, 0.5, 0.03);
  EXPECT_FLOAT_EQ(shown().size.x, 2 * 0.985F);
  // The height follows the shape of the picture, 600 by 400.
  EXPECT_FLOAT_EQ(shown().size.y, 2 * 0.985F * 400 / 600);
  EXPECT_GT(shown().level, host.At(1, 1).position.z + scene.pieceThickness);
  EXPECT_EQ(display.TitleAlpha(), 0);

  // Now 3.1 s after the start, the picture has grown by its full 15 percent, from 1.97 to about
  // 2.27 wide.
  RunFor(2600ms);
  EXPECT_NEAR(shown().size.x, 2 * 0.985F * 1.15F, 1e-4);
  EXPECT_NEAR(display.TitleAlpha(), 1, 1e-3);
  EXPECT_EQ(display.Title(), "TEST CARD");

  host.app.GoTo(PageId::Info);
  EXPECT_TRUE(host.app.sound.played[tuneIndex].stopped);
}

TEST_F(SceneTest, TheGrowthEndsOnWhatItsLastFrameShowed) {
  host.Start(puzzle);
  table.jigsaw.board.CompletePuzzle();
  ASSERT_TRUE(RunUntil([&] { return scene.finishedImage.has_value(); }, 3s));
  // At this pace the growth's frames fall 1.8 s and 2.1 s after it began.
  RunFor(5s, 300ms);
  const float eased = table.jigsaw.successDisplay.TitleAlpha();
  EXPECT_NEAR(eased, 0.99144F, 1e-4);
  // The growth stops at the value of the 1.8 s frame instead of jumping to 1 in the next. The
  // width stays at 1.97 * (1 + 0.15 * 0.99144), about 2.263, where the full growth would give
  // 2.2655.
  EXPECT_FLOAT_EQ(scene.finishedImage->size.x, 2 * 0.985F * (1 + 0.15F * eased));
  EXPECT_EQ(scene.finishedImage->alpha, 1);
}

TEST_F(SceneTest, ASuccessDisplayNeverRunsOnIntoTheNextPuzzle) {
  host.Start(puzzle);
  table.jigsaw.board.CompletePuzzle();
  ASSERT_TRUE(RunUntil([&] { return scene.finishedImage.has_value(); }, 3s));
  host.Start(puzzle, {.size = {5, 4}});
  // Longer than the fade and the growth together, so a display that had run on would have shown by
  // now.
  RunFor(4s);
  EXPECT_FALSE(scene.finishedImage.has_value());
  EXPECT_EQ(table.jigsaw.successDisplay.TitleAlpha(), 0);
}

TEST_F(SceneTest, TheBoxIsPrintedWithThePictureAndPickingItUpStartsNoTimer) {
  host.Start(puzzle, {.showBox = true});
  RunFor(1s);
  ASSERT_FALSE(scene.boxFaces.side1.isNull() || scene.boxFaces.side2.isNull());
  const QImage& lid = scene.boxFaces.top;
  // The picture's pixel lies 150 to the right of and 100 below the middle. The point on the lid
  // lies in the same direction from its own middle, about 2.3 times as far out, so the two should
  // show the same spot.
  const QColor printed = lid.pixelColor(lid.width() / 2 + 346, lid.height() / 2 + 230);
  const QColor original = scene.picture.pixelColor(450, 300);
  EXPECT_NEAR(printed.hueF(), original.hueF(), 0.03);
  EXPECT_NEAR(printed.valueF(), original.valueF(), 0.05);

  host.Mouse().MoveTo("box", {1.5F, 0});
  RunFor(2s);
  // Moving the box is not play. The clock starts with the first piece.
  EXPECT_EQ(host.GetPlay().timer.ElapsedTime(), 0);
  host.Place(1, 1);
  EXPECT_GT(host.GetPlay().timer.ElapsedTime(), 0);

  host.Leave();
  RunFor(1s);
  EXPECT_EQ(scene.boxFaces, SceneBoxFaces{});
}

// The other side is scaled to match and loses its fraction: 600 * 28 / 1600 = 10.5 gives 10. An
// upright picture that is almost square has the 28 along its width, so its height comes out
// larger: 1000 * 28 / 900 gives 31.
TEST(BoxPrint, ClaimsTwentyEightInchesAlongOneSide) {
  const std::pair<QSize, QSize> cases[] = {{{1600, 1200}, {28, 21}},
                                           {{1200, 1600}, {21, 28}},
                                           {{900, 900}, {28, 28}},
                                           {{900, 1000}, {28, 31}},
                                           {{1600, 600}, {28, 10}}};
  for (const auto& [pixels, inches] : cases) EXPECT_EQ(BoxPrint::Inches(pixels), inches);
}

TEST_F(SceneTest, TheMatTakesAChosenColourAtOnce) {
  EXPECT_NEAR(scene.board.color.r, 0xB6 / 255.0, 0.001);
  // No frame runs before the check, so the scene has to change within the call.
  options.SetMatColor(QColor(0, 255, 0));
  EXPECT_EQ(scene.board.color, glm::vec3(0, 1, 0));
}

TEST_F(SceneTest, EachQualityChoiceStartsAgainFromEverythingOn) {
  host.Start(puzzle);
  RunFor(1s);
  const GraphicsSettings best = scene.graphics;
  const auto without = [&](bool GraphicsSettings::* _effect) {
    GraphicsSettings settings = best;
    // Expects the effect to have been on at first. If it were off already, switching it off would
    // prove nothing.
    EXPECT_TRUE(std::exchange(settings.*_effect, false));
    return settings;
  };
  GraphicsSettings closeFit = best;
  closeFit.shadowProjection = ShadowProjection::CLOSE_FIT;

  const std::pair<const char*, GraphicsSettings> cases[] = {
      {"No DoF", without(&GraphicsSettings::depthOfField)},
      {"No Motion Blur", without(&GraphicsSettings::motionBlur)},
      {"No Vignette", without(&GraphicsSettings::vignette)},
      {"No PP Layer", without(&GraphicsSettings::postProcessLayer)},
      {"Shadows Close", closeFit},
      {"Shadows Stable", best},
      {"No AA", without(&GraphicsSettings::antiAliasing)},
      {"Highest", best},
      {"Auto", best}};
  // The choices follow one another on the same table, so each expected value, best with at most
  // one change, also shows that the change before it was undone.
  for (const auto& [option, expected] : cases) {
    table.qualityMenu.OnChange_Quality(static_cast<int>(QualityMenu::Options().indexOf(option)));
    EXPECT_TRUE(scene.graphics == expected) << option;
    // Through string_view the texts are compared. Two plain char pointers would be compared by
    // address.
    EXPECT_EQ(table.jigsaw.quality.autoQuality, option == std::string_view("Auto")) << option;
  }
}

TEST_F(SceneTest, OnlyAnAdministratorCanRebuildTheTableAndItsConnectionsDoNotCount) {
  const InstanceRef instance = host.Start(puzzle);
  DeveloperPanel& panel = table.developerPanel;
  panel.OpenAdminPanel();
  panel.OnClick_Restart("5");
  EXPECT_FALSE(panel.AdminPanel()->IsActive());

  host.app.GetShell().account.admin = true;
  panel.OpenAdminPanel();
  // None of these is a usable side length, and the count of 12 below also covers the click made
  // before the player was an administrator.
  for (const char* side : {"", "x", "-3", "1", "2.5", "100000"}) panel.OnClick_Restart(side);
  EXPECT_EQ(table.jigsaw.grid.PieceCount(), 12);

  panel.OnClick_Restart("5");
  EXPECT_EQ(table.jigsaw.grid.PieceCount(), 25);
  host.Place(1, 1);
  host.Place(2, 1);
  RunFor(1s);
  // The two pieces are neighbours and do join, but on a rebuilt table that must not reach the
  // puzzle's record.
  EXPECT_EQ(instance->num_connections_made, 0);
}

TEST_F(TwoPlayers, BothTablesCreditEachConnectionToWhoeverMadeIt) {
  host.Place(1, 1);
  host.Place(2, 1);
  RunFor(2s);
  guest.Place(1, 2);
  guest.Place(2, 2);
  RunFor(2s);
  for (const PuzzlePlayer* player : {&host, &guest}) {
    EXPECT_EQ(player->Instance()->num_connections_made, 4);
    // The host's second piece joins its first, which makes 1. The guest's (1, 2) joins (1, 1), and
    // (2, 2) joins both (1, 2) and (2, 1), which makes 3 and a total of 4.
    EXPECT_THAT(player->Instance()->num_connections_made_by_member,
                UnorderedElementsAre(Pair(host.app.UserID(), 1), Pair(guest.app.UserID(), 3)));
  }
}

}  // namespace
}  // namespace piecemeal
