/*
 * Follows invitations between several simulated players who share one World and its server:
 * sending, accepting, cancelling, declining, refusing and joining by code. The tests act through
 * the handlers of the friends and join pages, then call RunFor so that requests, replies and
 * events can travel before the other players' pages are read. Some tests hold back a reply to put
 * events in an awkward order, and the last one drives both pages through real windows.
 */
#include <gmock/gmock.h>

#include "app/features/friends_feature.h"
#include "play/play.h"
#include "records/registry.h"
#include "shell/news.h"
#include "shell/notification.h"
#include "shell/state/friend_list.h"
#include "shell/state/invitation_inbox.h"
#include "support/play/puzzle_player.h"
#include "support/window/test_window.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Each row's name, followed by "?" when the user is only invited.
QStringList Names(const RowModel<FriendName>* _list) {
  QStringList names;
  for (const FriendName* row : _list->Rows())
    names << row->Username() + (row->IsInvited() ? "?" : "");
  return names;
}

// The host sits at a started puzzle and the guest is running but has not joined. Tests reach both
// through their pages, so an invitation takes the same route as a user's click.
struct Invitations : testing::Test, World {
  static FriendsPage& Friends(const PuzzlePlayer& _player) {
    return _player.app.App().friends->friendsPage;
  }
  static JoinPage& Inbox(const PuzzlePlayer& _player) {
    return _player.app.App().friends->joinPage;
  }

  // Submits the name through the host's page, then waits half a second, which is long enough for
  // the guest's banner to appear as well.
  void Invite(const QString& _username) {
    Friends(host).usernameInput = _username;
    Friends(host).OnClick_InviteByUsername();
    RunFor(0.5s);
  }

  // Members are initialized in the order they are declared: the puzzle must exist and the host
  // must be running before the last one starts the instance.
  int puzzle = server.AddPuzzle();
  PuzzlePlayer host{*this, "Mia"};
  PuzzlePlayer guest{*this, "bob"};
  InstanceRef instance = host.Start(puzzle);
};

TEST_F(Invitations, AFriendFollowsTheBannerToTheTableAndOntoTheLeaderboard) {
  // Surrounding spaces and capitals do not matter, as the name still finds "bob".
  Invite(" BOB ");
  EXPECT_EQ(host.app.Banner(), "bob has been invited.");
  EXPECT_THAT(Names(Friends(host).PlayingRows()), ElementsAre("Mia", "bob?"));
  // An invited friend has a row in the list but is not counted as playing until he joins.
  EXPECT_EQ(Friends(host).NumberPlaying(), 1);
  EXPECT_EQ(Friends(host).usernameInput, "");
  EXPECT_EQ(guest.app.Banner(), "Mia has invited you to a puzzle.");

  guest.app.GetShell().notification.OnClick_Notification();
  RunFor(1s);
  ASSERT_EQ(guest.app.CurrentPage(), PageId::Join);
  Inbox(guest).Rows()->Rows().at(0)->OnClick_Play();
  guest.AwaitTable();
  RunFor(1s);
  EXPECT_EQ(Inbox(guest).Rows()->Count(), 0);
  for (const PuzzlePlayer* player : {&host, &guest}) {
    // Once he has joined, bob stands before Mia. Rows that are only invited come after the
    // players, as "bob?" did above.
    EXPECT_THAT(Names(Friends(*player).PlayingRows()), ElementsAre("bob", "Mia"));
    EXPECT_EQ(player->app.GetShell().friendList.friends.size(), 1U);
  }

  // These two pieces are neighbours, so placing them makes one connection, the value expected on
  // the leaderboard.
  guest.Place(1, 1);
  guest.Place(2, 1);
  guest.Leave();
  RunFor(2s);
  guest.app.GoTo(PageId::Stats);
  RunFor(1s);
  const auto ranks = guest.app.App().friends->statsPage.ConnectionsMonthly()->Rows()->Rows();
  ASSERT_EQ(ranks.size(), 1U);
  EXPECT_EQ(ranks[0]->username, "bob");
  EXPECT_EQ(ranks[0]->value, 1);
}

TEST_F(Invitations, CancellingAndDecliningReachEveryoneAndBringTheFriendBack) {
  PuzzlePlayer onlooker(*this, "Zoe");
  onlooker.Join(host);
  Invite("bob");
  EXPECT_THAT(Names(Friends(onlooker).PlayingRows()), ElementsAre("Mia", "Zoe", "bob?"));
  // The onlooker did not send this invitation and is offered no row to remove, neither the invited
  // one nor a player's.
  EXPECT_FALSE(Friends(onlooker).PlayingRows()->Find(std::mem_fn(&FriendName::AllowsRemove)));
  // While bob is invited he is missing from the host's list of friends to invite; he has to come
  // back when the invitation ends.
  EXPECT_THAT(Names(Friends(host).FriendRows()), IsEmpty());

  // Checks one withdrawal from three sides: the guest's inbox, the onlooker's list and the host's
  // friends. It is used for both ways an invitation can end.
  const auto expectGone = [&] {
    RunFor(1s);
    EXPECT_EQ(Inbox(guest).Rows()->Count(), 0);
    EXPECT_THAT(Names(Friends(onlooker).PlayingRows()), ElementsAre("Mia", "Zoe"));
    EXPECT_THAT(Names(Friends(host).FriendRows()), ElementsAre("bob"));
  };
  // Row 2 is bob, because invited rows come after Mia and Zoe.
  Friends(host).PlayingRows()->Rows().at(2)->OnClick_Remove();
  EXPECT_EQ(host.app.Agree(), "Cancel the invitation to bob?");
  expectGone();

  Friends(host).FriendRows()->Rows().at(0)->OnClick_Invite();
  RunFor(1s);
  // This time the guest ends it by deleting the row, and has to confirm a question first.
  Inbox(guest).Rows()->Rows().at(0)->OnClick_Delete();
  guest.app.Agree();
  expectGone();

  // With the invitation gone, row 1 is Zoe, who is really playing. Removing her makes her
  // available as a friend, while the signal below takes bob off that list.
  Friends(host).PlayingRows()->Rows().at(1)->OnClick_Remove();
  host.app.Agree();
  emit host.app.GetShell().news.removeFriendRequested(guest.app.UserID());
  RunFor(1s);
  EXPECT_THAT(Names(Friends(host).PlayingRows()), ElementsAre("Mia"));
  EXPECT_THAT(Names(Friends(host).FriendRows()), ElementsAre("Zoe"));
}

TEST_F(Invitations, AnInvitedPlayerIsAskedAboutAsInvited) {
  const InstanceRef instance = host.app.GetShell().current.puzzleInstance;
  // Written straight into the shared state, with no server involved. User 77 is in both lists, and
  // being in the invited one decides how the question is worded.
  instance->players.push_back(77);
  instance->invited.push_back(77);
  host.app.GetShell().registry.usernameMap[77] = "Kim";
  // The rows were built before the lists were changed by hand, so the page has to build them again
  // before the new one can be found.
  Friends(host).Initialize();
  Friends(host)
      .PlayingRows()
      ->Find([](const FriendName& _row) { return _row.entry.userID == 77; })
      ->OnClick_Remove();
  EXPECT_EQ(host.app.Dialog(), "Cancel the invitation to Kim?");
}

TEST_F(Invitations, ARefusalIsExplainedAndKeepsWhatWasTyped) {
  // This first invitation succeeds, which is what makes the last case, the same name again, a
  // refusal.
  Invite("bob");
  const std::pair<const char*, const char*> CASES[] = {
      {"  ", "Please enter a username."},
      {"<nobody>", "Nobody goes by the name <nobody>."},
      {"Mia", "Mia is already playing this puzzle."},
      {"bob", "bob has already been invited."},
  };
  for (const auto& [typed, message] : CASES) {
    Invite(typed);
    EXPECT_EQ(host.app.Agree(), message);
    // A refusal leaves the field exactly as typed, even when that is just spaces, whereas a
    // successful invitation empties it.
    EXPECT_EQ(Friends(host).usernameInput, typed);
  }
  EXPECT_THAT(Names(Friends(host).PlayingRows()), ElementsAre("Mia", "bob?"));
}

TEST_F(Invitations, OnlyABareAddressIsInvitedByMail) {
  // The account forms would refuse "ann@a" as an address too.
  for (const char* typed : {"Eve <eve@example.org>", "bob", "ann@a", " eve@example.org "}) {
    Friends(host).emailInput = typed;
    Friends(host).OnClick_InviteByEmail();
    EXPECT_EQ(Friends(host).emailInput, "");
    RunFor(0.5s);
  }
  EXPECT_EQ(host.app.http.Count("invite_by_username"), 3);
  EXPECT_EQ(host.app.Banner(), "eve@example.org has been invited.");

  // The mailed code works for whoever types it; here bob uses it, although the mail went to
  // someone else.
  Inbox(guest).codeInput = QString::fromStdString(server.LastMailed("Join code"));
  Inbox(guest).OnClick_JoinByCode();
  guest.AwaitTable();
}

TEST_F(Invitations, ALateReplyLeavesTheNextPuzzleAlone) {
  // Keeps the reply back until the host has left and started another instance of the same puzzle.
  host.app.http.Hold("invite_by_username");
  Invite("bob");
  host.Leave();
  RunFor(3s);
  const InstanceRef next = host.Start(puzzle);
  host.app.http.Release("invite_by_username");
  RunFor(1s);
  // The late reply must be applied to the instance it was asked for, not to whichever one is
  // current when it arrives.
  EXPECT_THAT(instance->invited, ElementsAre(guest.app.UserID()));
  EXPECT_THAT(next->invited, IsEmpty());
  EXPECT_THAT(Names(Friends(host).PlayingRows()), ElementsAre("Mia"));
}

TEST_F(Invitations, AnInvitationOnItsWayIsFetchedOnceAndCanBeWithdrawn) {
  FriendEvents& events = guest.app.App().friends->friendEvents;
  // Doubled braces are how fmt writes a literal brace, so an id of 5 gives
  // {"puzzle_instance_id":5}.
  const Json event = *Json::Parse(fmt::format(R"({{"puzzle_instance_id":{}}})", instance->id));
  guest.app.http.Hold("get_puzzle_instance");
  Invite("bob");
  // Repeats the event the server has already sent. The first fetch is still being held, so a
  // second one must not start.
  events.InvitationSentEventReceived(event);
  EXPECT_EQ(guest.app.http.Count("get_puzzle_instance"), 1);

  // The cancellation overtakes the fetch, and the reply released afterwards must not put the
  // invitation back.
  events.InvitationCancelledEventReceived(event);
  guest.app.http.Release("get_puzzle_instance");
  RunFor(1s);
  EXPECT_EQ(Inbox(guest).Rows()->Count(), 0);
}

TEST_F(Invitations, TheInboxGrowsBySixNewestFirstAndSkipsUnknownPuzzles) {
  for (int id = 1; id <= 14; ++id) {
    // Each invitation is a copy of its own, so changing its id and times does not touch the host's
    // instance.
    auto invitation = std::make_shared<PuzzleInstanceInfo>(*instance);
    invitation->id = id;
    invitation->creation_time = 100 + id;
    // Creation times run from 101 to 114, so a last played time of 500 lifts number 2 above them
    // all. Number 13 gets an unknown puzzle and is left out, which makes 13 rows of 14.
    invitation->last_played_time = id == 2 ? 500 : 0;
    if (id == 13) invitation->puzzle_id = -5;
    guest.app.GetShell().invitations.Add(invitation);
  }
  JoinPage& inbox = Inbox(guest);
  // Two full steps of six give 12, and the third adds the single row that is left, after which the
  // panel is no longer offered.
  for (const int count : {6, 12, 13}) {
    EXPECT_EQ(inbox.Rows()->Count(), count);
    EXPECT_EQ(inbox.showMoreInvitationsPanel, count < 13);
    inbox.OnClick_ShowMoreInvitations();
  }
  std::vector<int> order;
  for (const MyPuzzleEntry2* row : inbox.Rows()->Rows()) order.push_back(row->instanceID);
  EXPECT_THAT(order, ElementsAre(2, 14, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 1));
}

TEST_F(Invitations, ACodeIsCheckedBeforeItIsTried) {
  const std::pair<const char*, const char*> CASES[] = {
      {" ", "Messages/enter_join_code"},
      {"abc-e", "Messages/code_not_long_enough"},
      {"abc de", "Messages/codes_contain"},
  };
  // The first case is blank, the second has five characters and is refused for its length, and the
  // third is refused for the space inside it. No case may cause a request, as the count below
  // confirms.
  for (const auto& [typed, term] : CASES) {
    Inbox(guest).codeInput = typed;
    Inbox(guest).OnClick_JoinByCode();
    EXPECT_EQ(guest.app.Agree(), guest.app.Text(term));
    EXPECT_EQ(Inbox(guest).codeInput, typed);
  }
  EXPECT_EQ(guest.app.http.Count("join_by_code"), 0);
}

TEST_F(Invitations, BothPagesWorkInTheirWindows) {
  // Adds a user with a long name that contains spaces, to try the layout and the typing of such
  // names.
  AddDevice("Wolfgang Amadeus M");
  {
    // The inner block closes the host's window before one is opened for the guest.
    TestWindow window(*this, host.app);
    host.app.GoTo(PageId::Friends);
    window.Settle();
    window.Click("Copy");
    EXPECT_EQ(host.app.device.clipboard, instance->join_code.toLower());
    for (const char* name : {"Wolfgang Amadeus M", "bob"}) {
      window.Click("By username");
      window.Type(name);
      window.Press(Qt::Key_Return);
    }
    window.Click("Remove Wolfgang Amadeus M");
    window.Click("Yes");
    EXPECT_THAT(Names(Friends(host).PlayingRows()), ElementsAre("Mia", "bob?"));
    RunFor(6s, SLOW_FRAME);
    window.Screenshot("friends");
    window.Resize(TestWindow::NARROW);
    window.Screenshot("friends");
    EXPECT_THAT(window.Warnings(), IsEmpty());
  }
  TestWindow window(*this, guest.app);
  guest.app.GoTo(PageId::Join);
  // The first pass draws the pending invitation. Cancelling it at the end of that pass leaves the
  // inbox empty for the second.
  for (const char* state : {"join-full", "join-empty"}) {
    for (const QSize size : {TestWindow::NARROW, TestWindow::WIDE}) {
      window.Resize(size);
      window.Screenshot(state);
    }
    guest.app.GetShell().invitations.InvitationCancelled(instance->id);
  }
  EXPECT_FALSE(window.Shows("Invitations"));
  EXPECT_THAT(window.Warnings(), IsEmpty());
}

}  // namespace
}  // namespace piecemeal
