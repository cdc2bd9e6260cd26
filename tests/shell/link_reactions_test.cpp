/*
 * Breaks and restores the link to the server, or lets time pass, while a player sits in a puzzle
 * or workshop, and checks what the shell then asks for. The requests arrive as News signals, which
 * Seated writes to `asked` in order. Whether a puzzle is played alone or shared follows from the
 * number of players given to OpenPuzzle, and most of the expected reactions depend on it.
 */
#include <gmock/gmock.h>

#include "app/idle_watch.h"
#include "support/app/bare_shell.h"

namespace piecemeal {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Stands in for the floors above: does the navigating that they would, and notes what was asked.
struct Seated : testing::Test, BareShell {
  Seated() {
    QObject::connect(&shell.news, &News::exitPuzzleRequested, [this] {
      asked << "exit puzzle";
      // Cleared before navigating, so that the puzzle is no longer current when the next page
      // opens.
      shell.current.puzzleInstance.reset();
      shell.navigator.NavigateToPage(shell.current.workshop ? PageId::Workshop : PageId::Home);
    });
    QObject::connect(&shell.news, &News::exitWorkshopRequested, [this] {
      asked << "exit workshop";
      shell.current.workshop.reset();
      shell.navigator.NavigateHome(true);
    });
    // Joining and entering are only noted. Neither changes the page nor restores what was open.
    QObject::connect(&shell.news, &News::joinPuzzleRequested,
                     [this](int _id) { asked << "join " + QString::number(_id); });
    QObject::connect(&shell.news, &News::enterWorkshopRequested,
                     [this](int _id) { asked << "enter " + QString::number(_id); });
    shell.navigator.NavigateHome();
    Link();
  }

  void OpenWorkshop() {
    shell.current.workshop = std::make_shared<WorkshopInfo>(*Json::Parse(R"({"id":3})"));
    shell.navigator.NavigateToPage(PageId::Workshop);
  }

  void OpenPuzzle(std::vector<int> _players) {
    shell.current.puzzleInstance =
        std::make_shared<PuzzleInstanceInfo>(*Json::Parse(R"({"id":7})"));
    shell.current.puzzleInstance->players = std::move(_players);
    shell.navigator.NavigateToPage(PageId::Puzzle);
  }

  void Receive(const std::string& _command, const std::string& _more = {}) {
    shell.events.Dispatch(R"({"command":")" + _command + "\"," + _more + '}');
  }

  /// Seconds in which the player does nothing.
  void Idle(int _seconds) {
    // Goes second by second, because one long jump would give the watch a single update and hide
    // the second in which it acts.
    for (int second = 0; second < _seconds; ++second) {
      frameClock.Advance(1);
      watch.Update();
      scheduler.Step();
    }
  }

  QStringList asked;
  IdleWatch watch{shell};
};

TEST_F(Seated, ABreakoutIsLeftAndThenEnteredAgainByWayOfItsWorkshop) {
  OpenWorkshop();
  OpenPuzzle({1, 2});
  // The loss is reported twice, here and by the direct call below, yet each exit may be asked for
  // only once.
  Receive("not_in_game");
  EXPECT_FALSE(shell.network.SocketReady());
  EXPECT_EQ(Dialog(), shell.Translate("Messages/connection_lost"));
  // As when the save on leaving fails too.
  shell.linkReactions.DisconnectEventReceived();

  Link();
  // The workshop is entered first, and the puzzle follows about three seconds after the link is
  // back, between 2.9 and 3.1.
  RunFor(2900ms);
  EXPECT_THAT(asked, ElementsAre("exit puzzle", "exit workshop", "enter 3"));
  RunFor(200ms);
  EXPECT_EQ(asked.last(), "join 7");
  EXPECT_EQ(http.LastValue("client_log", "message"), "Re-entering puzzle 7 after disconnect.");

  asked.clear();
  // The way back is used up by now, so another "connected" must not start it again.
  Receive("connected");
  EXPECT_THAT(asked, IsEmpty());
}

TEST_F(Seated, APuzzlePlayedAloneStaysOpenAndItsGameIsJoinedAgain) {
  OpenPuzzle({1});
  Receive("disconnect");
  EXPECT_FALSE(shell.network.SocketReady());
  // Nobody else has moved pieces meanwhile, so the open puzzle is kept and only its game is joined
  // again over the new link.
  EXPECT_THAT(Link().written, HasSubstr(R"({"command":"join_game","game_id":"7",})"));
  EXPECT_THAT(asked, IsEmpty());
  EXPECT_EQ(Dialog(), "");
}

TEST_F(Seated, ASharedPuzzleIsEnteredAfreshWhenTheLinkWasReplacedUnnoticed) {
  OpenPuzzle({1, 2});
  // Closes the connection without any event. Nothing is asked until the new link arrives, and then
  // the puzzle is left and joined in one go.
  tcp.Last().state = TcpConnection::State::Closed;
  RunFor(1s);
  EXPECT_THAT(asked, IsEmpty());
  Link();
  EXPECT_THAT(asked, ElementsAre("exit puzzle", "join 7"));
}

TEST_F(Seated, AnotherAccountDoesNotInheritTheWayBackIn) {
  OpenPuzzle({1, 2});
  Receive("disconnect");
  // Forgets the puzzle to return to; otherwise the next link would also ask for "join 7".
  shell.linkReactions.LeaveEverything();
  Link();
  EXPECT_THAT(asked, ElementsAre("exit puzzle"));
}

TEST_F(Seated, AnnouncementsReachOnlyThoseInASharedPuzzle) {
  OpenPuzzle({1});
  Receive("announcement", R"("message":"svr_announce_update_5_min")");
  EXPECT_EQ(Dialog(), "");

  OpenPuzzle({1, 2});
  Receive("announcement", R"("message":"svr_announce_update_5_min")");
  EXPECT_EQ(Dialog(), shell.Translate("Messages/update_5_min"));
  // Text that isn't a known announcement is shown as it came, even if it looks like the name of a
  // term.
  Receive("announcement", R"("message":"General/yes")");
  EXPECT_EQ(Dialog(), "General/yes");
}

TEST_F(Seated, AnIdlePlayerIsAskedAndASilentOneShownOut) {
  OpenPuzzle({1});
  // The question appears in the 600th idle second, and answering it starts the count afresh.
  Idle(599);
  EXPECT_EQ(Dialog(), "");
  Idle(1);
  EXPECT_EQ(Dialog(), shell.Translate("Messages/still_there"));
  shell.requestor.LeftButtonPressed();
  Idle(599);
  EXPECT_EQ(Dialog(), "");

  Idle(56);
  // The second question came up at 600 seconds and the message goes out at 655. At 664 the player
  // is still seated, though a silent one would be out by 661, and by 666 the exit comes. Sending
  // thus only puts the exit off; it doesn't answer the question.
  shell.network.SendCommand("a chat message");
  Idle(9);
  EXPECT_THAT(asked, IsEmpty());
  Idle(2);
  EXPECT_THAT(asked, ElementsAre("exit puzzle"));
  EXPECT_EQ(Dialog(), "");
}

TEST_F(Seated, AnyOtherDialogMakesWayForTheQuestionWhichStillGetsItsMinute) {
  OpenPuzzle({1});
  Idle(600);
  shell.requestor.LeftButtonPressed();
  shell.requestor.ShowTerm("Messages/update_5_min");
  // The question replaces the other dialog, and its minute runs from then: nothing after 59
  // seconds more, the exit within the next two.
  Idle(601);
  EXPECT_EQ(Dialog(), shell.Translate("Messages/still_there"));
  Idle(59);
  EXPECT_THAT(asked, IsEmpty());
  Idle(2);
  EXPECT_THAT(asked, ElementsAre("exit puzzle"));
}

}  // namespace

}  // namespace piecemeal
