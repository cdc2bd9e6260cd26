/*
 * Plays through the ways to reach a table: starting a puzzle, joining by code, invitation,
 * workshop or open listing, and coming back after a lost link. Most tests hold, fail or replace
 * web answers, or interrupt the link, then run the simulated clock and look at the page, the
 * roster and the messages that went over the link. Because several limits are a matter of seconds,
 * the durations given to RunFor() are part of what is tested.
 */
#include <deque>

#include "players.h"
#include "shell/state/account.h"
#include "shell/state/friend_list.h"
#include "shell/state/invitation_inbox.h"
#include "shell/state/service_info.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

TEST_F(OnePlayer, AStartBuildsTheChosenTableAndStoresIt) {
  host.GetPlay().entry.StartPuzzle(puzzle, {5, 4}, true, false, true, false, true);
  ASSERT_TRUE(RunUntil([&] { return host.app.CurrentPage() == PageId::Friends; }));
  RunFrame();

  EXPECT_EQ(host.Table().grid.Size(), glm::ivec2(5, 4));
  EXPECT_TRUE(host.Table().grid.rotatePieces);
  EXPECT_FALSE(host.Table().allowSort);
  EXPECT_NE(host.Table().GetObjectByName("box"), nullptr);
  EXPECT_TRUE(host.app.GetShell().account.pref_show_box);
  EXPECT_TRUE(host.app.device.keptAwake);
  // The new table is built from the answer to the start itself, without asking for a saved state.
  EXPECT_EQ(host.app.http.Count("load_state"), 0);
  EXPECT_TRUE(Stored(host.Instance()->id).state.startsWith(R"({"width":5,"height":4)"));
}

TEST_F(OnePlayer, AStartThatFailsSaysSoAndAddsNothing) {
  const TestApp& app = host.app;
  // An empty body counts as no connection. A body that is not JSON, or that claims success but
  // carries no instance, is quoted after the general text, and a message from the service is
  // quoted on its own.
  for (const auto& [body, message] : std::initializer_list<std::pair<const char*, QString>>{
           {"", app.Text("Messages/cant_connect_please_check")},
           {"oops", app.Text("Messages/unknown_error") + " oops"},
           {R"({"success":"true"})", app.Text("Messages/unknown_error") + R"( {"success":"true"})"},
           {R"({"message":"too_many"})", app.Text("Messages/error") + " 'too_many'"}}) {
    host.app.http.Answer("start_puzzle", body);
    host.GetPlay().entry.StartPuzzle(puzzle, {4, 3}, false, false, false, false, false);
    RunFor(100ms);
    EXPECT_EQ(app.Agree(), message);
  }
  EXPECT_THAT(app.GetShell().registry.puzzle_instance_list, IsEmpty());
  EXPECT_EQ(app.CurrentPage(), PageId::Home);
}

TEST_F(OnePlayer, EachWayOfJoiningExplainsItsRefusals) {
  EntryFlows& entry = host.GetPlay().entry;
  // Keyed by endpoint, so that a row below names both the answer to replace and the call that asks
  // for it. A row with an endpoint that is not listed here makes at() throw.
  const std::map<QString, std::function<void()>> ways = {
      {"join_by_code", [&] { entry.JoinPuzzleByCode("abc"); }},
      {"join_by_invitation", [&] { entry.JoinPuzzleByInvitation(1); }},
      {"join_open_puzzle", [&] { entry.JoinOpenPuzzle(1); }},
      {"join_by_workshop", [&] { entry.JoinPuzzleByWorkshop(1, 1); }},
  };
  // The same code can read differently by the way taken: "blocked" gives the general error for an
  // invitation, but names the host's block for an open puzzle. "other" stands for any code without
  // a text of its own.
  for (const auto& [endpoint, code, term] : std::initializer_list<std::array<const char*, 3>>{
           {"join_by_code", "code_not_found", "Messages/no_puzzle_with_join_code"},
           {"join_by_code", "other", "Messages/error_joining_puzzle_with_code"},
           {"join_by_invitation", "instance_not_found", "Messages/puzzle_not_found"},
           {"join_by_invitation", "blocked", "Messages/error_joining_puzzle"},
           {"join_open_puzzle", "instance_not_open", "Messages/puzzle_not_open"},
           {"join_open_puzzle", "blocked", "Messages/blocked_by_host"},
           {"join_by_workshop", "not_member", "Messages/not_workshop_member"},
           {"join_by_workshop", "other", "Messages/error_joining_workshop_puzzle"}}) {
    // Doubled braces are fmt's escape for single ones, so the body becomes
    // {"success":"false","message":"other"}.
    host.app.http.Answer(endpoint, fmt::format(R"({{"success":"false","message":"{}"}})", code));
    ways.at(endpoint)();
    RunFor(100ms);
    EXPECT_EQ(host.app.Agree(), host.app.Text(term)) << endpoint << ' ' << code;
    EXPECT_EQ(host.app.CurrentPage(), PageId::Home);
  }
}

TEST_F(HostAndGuest, JoiningByCodeBringsTheLivingTableAndMakesFriends) {
  // One piece is placed and two loose ones are joined, so the comparison below covers more than
  // placed pieces.
  host.Place(1, 1);
  host.Mouse().JoinTo(host.At(3, 3).name, host.At(4, 3).name);
  guest.Join(host);
  RunFrame();

  EXPECT_TRUE(guest.At(1, 1).IsPlaced());
  EXPECT_EQ(DifferingPieces(host.Table(), guest.Table()), 0);
  EXPECT_EQ(guest.Table().score.GetPuzzleMoves(), host.Table().score.GetPuzzleMoves());
  EXPECT_THAT(guest.app.GetShell().friendList.friends, ElementsAre(host.app.UserID()));
  EXPECT_THAT(host.app.GetShell().friendList.friends, ElementsAre(guest.app.UserID()));
}

/// The guest has started again since the host invited them, and so knows of the invitation.
struct InvitedGuest : HostAndGuest {
  InvitedGuest() {
    // The invitation has to exist before the restart, since the guest's app learns of it while
    // starting.
    EXPECT_EQ(WebUserOf(host.app)
                  .Get("invite_by_id", {{"puzzle_instance_id", instance->id},
                                        {"target_user_id", guest.app.UserID()}})
                  .Outcome(),
              "success");
    Restart(guest.app);
    EXPECT_TRUE(Invited());
  }

  bool Invited() const { return guest.app.GetShell().invitations.Contains(instance->id); }
};

TEST_F(InvitedGuest, TakingUpAnInvitationEndsIt) {
  guest.GetPlay().entry.JoinPuzzleByInvitation(instance->id);
  guest.AwaitTable();
  RunFrame();
  EXPECT_FALSE(Invited());
  EXPECT_THAT(host.app.link.Received("target_invitation_cancelled"), SizeIs(1));
  EXPECT_THAT(host.app.link.Received("add_friend"), SizeIs(1));
}

TEST_F(InvitedGuest, AnInvitationEndsEvenWhenItsTableCannotBeBuilt) {
  // Without its picture the table cannot be built, although the join itself is granted.
  guest.app.http.Fail(guest.app.GetShell().service.PicturePath(puzzle));
  // From Home, the wait below could be satisfied before the join had even begun.
  guest.app.GoTo(PageId::Library);
  guest.GetPlay().entry.JoinPuzzleByInvitation(instance->id);
  ASSERT_TRUE(RunUntil([&] { return guest.app.CurrentPage() == PageId::Home; }));
  RunFrame();
  EXPECT_FALSE(guest.IsAtTable());
  EXPECT_FALSE(Invited());
  EXPECT_THAT(host.app.link.Received("target_invitation_cancelled"), SizeIs(1));
}

TEST_F(HostAndGuest, StrangersAtAnOpenPuzzleDoNotBecomeFriends) {
  server.MakeAdmin(host.app.UserID());
  guest.GetPlay().entry.JoinOpenPuzzle(host.Start(puzzle, {.open = true})->id);
  guest.AwaitTable();
  EXPECT_EQ(guest.GetPlay().roster.Count(), 2);
  // Joining by code does send this event; an open puzzle brings together people who may not know
  // each other.
  EXPECT_THAT(guest.app.link.Sent("add_friend"), IsEmpty());
}

TEST_F(HostAndGuest, ASecondPressIsIgnoredForTwoSecondsAndThenTakesOver) {
  // Holding the state keeps the first join unfinished while the later presses arrive.
  guest.app.http.Hold("load_state");
  const auto pressAfter = [&](Duration _wait) {
    RunFor(_wait);
    guest.GetPlay().entry.JoinPuzzleByCode(instance->join_code);
    return guest.app.http.Count("join_by_code");
  };
  EXPECT_EQ(pressAfter(0s), 1);
  EXPECT_EQ(pressAfter(1900ms), 1);
  // The presses come at 0 s, 1.9 s and 2.1 s, so only the last lies beyond the two seconds.
  EXPECT_EQ(pressAfter(200ms), 2);

  RunFor(1s);
  guest.app.http.Release("load_state");
  RunFor(1s);
  EXPECT_TRUE(guest.IsAtTable());
  // The join that was taken over must not give up the seat that the second one uses, nor leave a
  // second friend request or a second entry in the list.
  EXPECT_THAT(guest.app.link.Sent("exit_game"), IsEmpty());
  EXPECT_THAT(guest.app.link.Sent("add_friend"), SizeIs(1));
  EXPECT_THAT(guest.app.GetShell().registry.puzzle_instance_list, SizeIs(1));
}

TEST_F(HostAndGuest, MovesMadeWhileTheTableLoadsAreNotLost) {
  guest.app.http.Hold("load_state");
  guest.GetPlay().entry.JoinPuzzleByCode(instance->join_code);
  // The host may move only once the state has been asked for; an earlier move would not fall into
  // the gap that is tested here.
  ASSERT_TRUE(RunUntil([&] { return guest.app.http.Count("load_state") == 1; }));
  host.Place(1, 1);
  RunFor(1s);
  guest.app.http.Release("load_state");
  RunFor(2s);
  EXPECT_TRUE(guest.At(1, 1).IsPlaced());
}

TEST_F(HostAndGuest, ALinkThatIsLostAndFoundWhileTheTableLoadsStillGetsASeat) {
  guest.app.http.Hold("load_state");
  guest.GetPlay().entry.JoinPuzzleByCode(instance->join_code);
  ASSERT_TRUE(RunUntil([&] { return guest.app.http.Count("load_state") == 1; }));
  guest.app.link.Break();
  host.Place(1, 1);
  guest.app.link.Restore();
  // The state is still held during these 11 s, so the link has to recover while the join is
  // waiting.
  RunFor(11s, SLOW_FRAME);
  guest.app.http.Release("load_state");
  RunFor(1s);

  ASSERT_TRUE(guest.IsAtTable());
  EXPECT_TRUE(guest.At(1, 1).IsPlaced());
  EXPECT_EQ(host.GetPlay().roster.Count(), 2);
}

TEST_F(HostAndGuest, AJoinThatBuildsNoTableGivesUpItsSeat) {
  guest.app.http.Fail(guest.app.GetShell().service.PicturePath(puzzle));
  guest.app.GoTo(PageId::Library);
  guest.GetPlay().entry.JoinPuzzleByCode(instance->join_code);
  ASSERT_TRUE(RunUntil([&] { return guest.app.CurrentPage() == PageId::Home; }));
  RunFrame();

  EXPECT_EQ(host.GetPlay().roster.Count(), 1);
  EXPECT_EQ(guest.GetPlay().roster.Count(), 0);
  // A failed join also has to clear its attempt, both the running state and the instance it was
  // for.
  EXPECT_FALSE(guest.GetPlay().current.attempt.Running());
  EXPECT_EQ(guest.GetPlay().current.attempt.attemptToJoinPuzzleInstanceID,
            JoinAttempt::NO_INSTANCE);
  EXPECT_THAT(guest.app.GetShell().friendList.friends, IsEmpty());
}

TEST_F(HostAndGuest, WithoutTheGameServerOnlyASoleHostGetsATable) {
  host.Leave();
  for (PuzzlePlayer* player : {&host, &guest}) player->app.link.Break();
  RunFrame();
  host.GetPlay().join.JoinPuzzle(instance->id);
  guest.GetPlay().entry.JoinPuzzleByCode(instance->join_code);
  // The wait for the game server ends between 3.9 s and 4.3 s after the joins begin: the host is
  // still loading at the first mark and settled at the second.
  RunFor(3900ms);
  EXPECT_EQ(host.app.CurrentPage(), PageId::Loading);
  RunFor(400ms);

  EXPECT_TRUE(host.IsAtTable());
  EXPECT_EQ(host.app.Dialog(), "");
  EXPECT_EQ(guest.app.CurrentPage(), PageId::Home);
  EXPECT_EQ(guest.app.Agree(), guest.app.Text("Messages/cant_connect_multiplayer_please_check"));

  // Once the link is back, the host sees who arrives.
  for (PuzzlePlayer* player : {&host, &guest}) player->app.link.Restore();
  RunFor(11s, SLOW_FRAME);
  guest.Join(host);
  EXPECT_EQ(host.GetPlay().roster.Count(), 2);
}

/// A full table whose players can be made deaf to a newcomer's request for a save.
struct CrowdedTable : HostAndGuest {
  CrowdedTable() {
    // A deque builds each player in place and never moves the earlier ones when it grows. With the
    // host there are four members before the guest asks.
    for (const char* name : {"Cleo", "Dev", "Eve"}) others.emplace_back(*this, name).Join(host);
  }

  double SecondsUntilJoinEnds() {
    const double start = clock.Monotonic();
    guest.GetPlay().entry.JoinPuzzleByCode(instance->join_code);
    // At least one frame runs before the page is looked at, as it need not be Loading right after
    // the call. The result is exact to one frame of 100 ms.
    do {
      RunFrame(100ms);
    } while (guest.app.CurrentPage() == PageId::Loading);
    return clock.Monotonic() - start;
  }

  std::deque<PuzzlePlayer> others;
};

TEST_F(CrowdedTable, MembersAreAskedInTurnUntilOneSaves) {
  host.app.link.Cut();
  // The silent host costs about 5 s, and the next member's save arrives within the remaining half
  // second or so. Hence two requests.
  EXPECT_NEAR(SecondsUntilJoinEnds(), 5.5, 0.5);
  EXPECT_TRUE(guest.IsAtTable());
  EXPECT_THAT(guest.app.link.Sent("request_save_state"), SizeIs(2));
}

TEST_F(CrowdedTable, FourSilentMembersUseUpTheAttempt) {
  host.app.link.Cut();
  for (PuzzlePlayer& other : others) other.app.link.Cut();
  // Four members at about 5 s each make 20 s, plus the same half second as above.
  EXPECT_NEAR(SecondsUntilJoinEnds(), 20.5, 0.5);
  EXPECT_EQ(guest.app.CurrentPage(), PageId::Home);
  EXPECT_EQ(guest.app.Dialog(), "");
  EXPECT_THAT(guest.app.link.Sent("exit_game"), SizeIs(1));
}

TEST_F(TwoPlayers, APlayerWhoWasCutOffComesBackToWhatTheyMissed) {
  guest.Place(4, 3);
  // Gives the guest's own move time to get out before the link breaks.
  RunFor(1s);
  guest.app.link.Break();
  host.Place(1, 1);
  guest.app.link.Restore();
  RunFor(12s, SLOW_FRAME);

  ASSERT_TRUE(guest.IsAtTable());
  // One piece is the guest's own, the other was placed by the host during the break.
  EXPECT_EQ(guest.Table().grid.PiecesPlaced(), 2);
  EXPECT_EQ(host.GetPlay().roster.Count(), 2);
}

TEST_F(TwoPlayers, AFreshSaveWinsOverAFileThatLooksNewer) {
  guest.Place(4, 3);
  guest.Leave();
  // The file claims a far later time than any real save, so a choice by timestamp alone would take
  // it.
  ASSERT_FALSE(guest.app.files.Write(QString("states/%1.json").arg(instance->id),
                                     R"({"server_timestamp": "99999999999", "state": ""})"));
  host.Place(1, 1);
  guest.Resume(instance->id);
  // The count includes the piece that the host placed after the guest had left, which only a fresh
  // save can contain.
  EXPECT_EQ(guest.Table().grid.PiecesPlaced(), 2);
}

}  // namespace
}  // namespace piecemeal
