/*
 * Checks the grids offered for a picture's proportions, and then the choices that the start page
 * sends out in its startRequested signal. Account preferences are set before the page opens,
 * because opening is when it takes them over.
 */
#include "catalogue/catalogue_fixture.h"
#include "catalogue/piece_counts.h"
#include "shell/navigator.h"
#include "shell/state/account.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;

TEST(PieceCounts, ThePicturesShapeChoosesTheGrids) {
  // Option is the index in the list of grids. For 1000 x 800, option 5 is 12 x 9 = 108 pieces. The
  // last cases are extremes: a picture one pixel wide, and an empty one that must still get a
  // grid.
  const struct {
    QSize picture;
    int option;
    QSize grid;
  } cases[] = {
      {{1000, 1000}, 2, {6, 7}},    {{1000, 800}, 5, {12, 9}},  {{800, 1000}, 11, {32, 47}},
      {{1350, 1000}, 3, {10, 6}},   {{2200, 1000}, 5, {16, 7}}, {{2800, 1000}, 3, {12, 5}},
      {{2900, 1000}, 11, {72, 21}}, {{2950, 1000}, 0, {6, 2}},  {{1, 2000000000}, 12, {25, 80}},
      {{0, 0}, 0, {3, 3}},
  };
  for (const auto& [picture, option, grid] : cases) {
    SCOPED_TRACE(fmt::format("{} x {}", picture.width(), picture.height()));
    EXPECT_EQ(DetermineNumPiecesOptions(picture.width(), picture.height())[option], grid);
  }
}

TEST(PieceCounts, EveryShapeOffersTheSameRoundNumbersAfterFiveSmallOnes) {
  for (int width = 1000; width <= 3100; width += 100) {
    SCOPED_TRACE(width);
    std::vector<int> counts;
    for (const QSize grid : DetermineNumPiecesOptions(width, 1000))
      counts.push_back(ShownPieceCount(grid));
    EXPECT_TRUE(std::ranges::is_sorted(counts));
    // Counts are compared as shown, not as cut: a grid of 108 pieces counts as 100 here.
    EXPECT_THAT(std::span(counts).subspan(5),
                ElementsAre(100, 200, 300, 500, 750, 1000, 1500, 2000));
  }
}

using Starting = CatalogueTest;

TEST_F(Starting, TheChoicesGoOutAndTheNextVisitBeginsFromTheAccountsOwn) {
  StartPage& page = pages.startPage;
  std::vector<StartChoice> started;
  Intercept(&page, &StartPage::startRequested, started);
  // No puzzle has been given to the page yet, so the click must send nothing.
  page.OnClick_StartPuzzle();
  EXPECT_TRUE(started.empty());

  shell.account.pref_rotate_pieces = true;
  shell.account.pref_allow_auto_sort = false;
  shell.account.pref_show_box = false;
  shell.navigator.OpenStartPage(puzzle);
  EXPECT_FALSE(page.OpenToggleShown());
  // Option 10 is 36 x 28 = 1008 pieces, shown as 1000.
  page.OnValueChanged_NumPieces(10);
  EXPECT_EQ(page.NumPiecesOptions()[10], "1000 pieces");
  EXPECT_EQ(page.Box()->NumPieces(), "1000");
  page.setProperty("showBox", true);
  page.setProperty("open", true);
  // An unknown puzzle leaves the page as it was: the invitation still goes out for the old puzzle
  // with the choices made above.
  page.Init(puzzle + 1000);
  page.OnClick_StartInvite();

  // A known puzzle resets the page, here even the same one, so size, box and open return to their
  // starting values.
  page.Init(puzzle);
  page.OnClick_StartPuzzle();
  EXPECT_THAT(
      started,
      ElementsAre(testing::FieldsAre(puzzle, QSize(36, 28), true, false, true, true, true),
                  testing::FieldsAre(puzzle, QSize(4, 3), true, false, false, false, false)));
  // The picture arrives some time after Init, so it is waited for.
  EXPECT_TRUE(RunUntil([&] { return !page.Box()->Thumbnail()->Image().isNull(); }));
}

}  // namespace
}  // namespace piecemeal
