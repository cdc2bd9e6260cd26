/*
 * Moves between pages that record their own steps and checks the navigator's stack, its fades and
 * the visibility of the table. Navigating takes effect at once for the current page, but the page
 * being left can stay active until the fade is over. The tests therefore either wait with RunFor
 * before calling Shown, or look into the middle of a fade on purpose.
 */
#include <gmock/gmock.h>

#include "support/app/bare_shell.h"

namespace piecemeal {

namespace {

using testing::ElementsAre;
using enum PageId;

struct WatchedPage : Page {
  WatchedPage(Shell& _shell, PageId _id, std::set<PageId> _notBackTargets = {})
      : Page(_shell, _id, {}, std::move(_notBackTargets)) {}

  void OnEnable() override {
    steps << "enable";
    // While a page is being enabled, the navigator still names the page that is being left.
    cameFrom = shell.navigator.CurrentPage();
    tasks.After(2, [this] { steps << "task"; });
  }
  void Start() override { steps << "start"; }
  void OnDisable() override { steps << "disable"; }

  QStringList steps;
  PageId cameFrom = None;
};

struct Navigation : testing::Test, BareShell {
  void Visit(std::initializer_list<PageId> _pages) {
    for (const PageId page : _pages) {
      // A second is longer than a fade, so each page has settled before the next is visited.
      navigator.NavigateToPage(page);
      RunFor(1s);
    }
  }

  std::vector<PageId> Shown() const {
    std::vector<PageId> shown;
    // The result follows this list, not the order of visits, and the expected lists must do the
    // same.
    for (const PageId id : {Loading, Home, Library, Help, Puzzle, Friends}) {
      if (navigator.GetPageObject(id)->IsActive()) shown.push_back(id);
    }
    return shown;
  }

  Navigator& navigator = shell.navigator;
  WatchedPage home{shell, Home};
  WatchedPage library{shell, Library, {Help}};
  WatchedPage help{shell, Help};
  WatchedPage controls{shell, Puzzle};
  WatchedPage friends{shell, Friends};
};

TEST_F(Navigation, TheStackIsCutBackToAPageThatItHoldsAndNeverHoldsLoading) {
  std::vector<PageId> cutOut;
  QObject::connect(&navigator, &Navigator::pageCutOut,
                   [&](PageId _page) { cutOut.push_back(_page); });
  // Before the last step the stack is Home, Library, Puzzle, Help. Library is already in it, so
  // the pages above are cut from the top down: Help, then Puzzle.
  Visit({Loading, Home, Library, Loading, Puzzle, Help, Library});
  EXPECT_THAT(navigator.NavigationStack(), ElementsAre(Home, Library));
  EXPECT_THAT(cutOut, ElementsAre(Help, Puzzle));
  EXPECT_THAT(Shown(), ElementsAre(Library));

  navigator.NavigateBack();
  // At the bottom of the stack, going back does nothing.
  navigator.NavigateBack();
  EXPECT_EQ(navigator.CurrentPage(), Home);
  Visit({Puzzle, Home});
  EXPECT_THAT(navigator.NavigationStack(), ElementsAre(Home));
}

TEST_F(Navigation, APageSeesWhereItCameFromAndItsTasksEndWithIt) {
  // The second visit to Library changes nothing, so its two-second task gets to run. After Help,
  // Library is open for only one second and the task is dropped. Start runs only the first time.
  Visit({Home, Library, Library});
  RunFor(1s);
  Visit({Help, Library, Home});
  RunFor(5s);
  EXPECT_EQ(library.cameFrom, Help);
  EXPECT_EQ(library.steps.join(' '), "enable start task disable enable disable");
}

TEST_F(Navigation, APagesOwnBackControlSkipsThePagesThatItExcludes) {
  // Help is excluded for Library, and neither Loading nor Library itself is a place to go back to,
  // which leaves Friends.
  Visit({Puzzle, Friends, Library, Help, Library, Loading, Library});
  library.OnClick_Back();
  EXPECT_EQ(navigator.CurrentPage(), Friends);
  // Nor does it lead to the page that was just backed out of.
  friends.OnClick_Back();
  EXPECT_EQ(navigator.CurrentPage(), Puzzle);
}

TEST_F(Navigation, APagesOwnBackControlNeverLeadsIntoAPuzzleThatWasLeft) {
  // Going Home cut Puzzle out of the stack, so Home is what remains once Help is skipped.
  Visit({Home, Puzzle, Friends, Library, Home, Help, Library});
  library.OnClick_Back();
  EXPECT_EQ(navigator.CurrentPage(), Home);
}

TEST_F(Navigation, ForwardFadesTheNewPageInAndBackFadesTheOldOneOut) {
  Visit({Home});
  navigator.NavigateToPage(Library);
  EXPECT_EQ(library.Opacity(), 0);
  RunFor(200ms);
  // Halfway through a fade of 400 ms, what is still missing is 0.5 to the fourth power, 1/16.
  // Going back, after 300 ms, the old page has lost 0.75 to the fourth power, 81/256.
  EXPECT_NEAR(library.Opacity(), 1 - 1.0 / 16, 1e-6);
  EXPECT_GT(library.Z(), home.Z());
  EXPECT_THAT(Shown(), ElementsAre(Home, Library));
  RunFor(300ms);
  EXPECT_THAT(Shown(), ElementsAre(Library));

  navigator.NavigateBack();
  RunFor(300ms);
  EXPECT_NEAR(library.Opacity(), 1 - 81.0 / 256, 1e-6);
  EXPECT_EQ(home.Opacity(), 1);
  // In both directions the fading page lies on top, with the other at full opacity behind it.
  EXPECT_GT(library.Z(), home.Z());
  RunFor(150ms);
  EXPECT_THAT(Shown(), ElementsAre(Home));
}

TEST_F(Navigation, HoweverHastyTheUserTheCurrentPageIsShownAndInTheEndAlone) {
  // The fixed seed makes a failing run repeatable.
  ConsistantRandom random(5);
  const std::vector<PageId> pages{Loading, Home, Library, Help, Puzzle};
  for (int round = 0; round < 100; ++round) {
    for (int step = 0; step < 4; ++step) {
      navigator.NavigateToPage(pages[random.Next(5)], random.Next(2) == 0);
      for (int frame = random.Next(12); frame > 0; --frame) {
        RunFor(FRAME);
        ASSERT_TRUE(navigator.GetPageObject(navigator.CurrentPage())->IsActive());
      }
    }
    RunFor(600ms);
    const PageId current = navigator.CurrentPage();
    std::vector<PageId> shown = Shown();
    // A puzzle still in the stack may stay active beneath another page, so it isn't counted as a
    // leftover.
    if (current != Puzzle && navigator.PageIsInNavigationStack(Puzzle)) std::erase(shown, Puzzle);
    ASSERT_THAT(shown, ElementsAre(current));
    ASSERT_EQ(navigator.GetPageObject(current)->Opacity(), 1);
    ASSERT_EQ(navigator.TableVisible(), current == Puzzle);
  }
}

TEST_F(Navigation, TheTableStaysInViewBehindFriendsButNotBehindHelp) {
  Visit({Home});
  // No time passes between these steps, so each one interrupts the fade of the one before.
  for (const PageId page : {Loading, Puzzle, Friends}) navigator.NavigateToPage(page);
  RunFor(1s);
  EXPECT_TRUE(navigator.TableVisible());
  EXPECT_THAT(Shown(), ElementsAre(Puzzle, Friends));

  navigator.NavigateBack();
  Visit({Help});
  EXPECT_FALSE(navigator.TableVisible());
  EXPECT_THAT(Shown(), ElementsAre(Help, Puzzle));
}

TEST_F(Navigation, BackFromAPuzzleOnlyAsksToLeaveIt) {
  int asked = 0;
  QObject::connect(&shell.news, &News::exitPuzzleRequested, [&] { ++asked; });
  Visit({Home, Library, Puzzle});
  // The navigator only sends the request. Nobody here acts on it, so the puzzle stays open.
  navigator.NavigateBack();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(navigator.CurrentPage(), Puzzle);
}

}  // namespace

}  // namespace piecemeal
