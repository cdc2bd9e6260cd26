/*
 * Checks who may mute whom, lower hands, add friends or remove players, and what the others get to
 * see of it. Commands go out from one app by menu or directly. Their effect is then read both from
 * the receiver's own state and from its tag on other screens. The messages Bob has sent are
 * counted as well, to tell a change that he announces from one that the others work out for
 * themselves.
 */
#include "company.h"
#include "records/registry.h"
#include "shell/state/account.h"
#include "shell/state/friend_list.h"

namespace piecemeal {
namespace {
using enum CtxtMenu::Entry;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

struct Floor : Company {
  // Host and Bob are launched before this body runs, since members are initialised first, even
  // those declared below it.
  Floor() {
    StartTable(host);
    JoinTable(bob, host);
  }

  static FloorControl& FloorOf(const TestApp& _app) { return PlayOf(_app).floor; }

  TestApp& host = Launch("Ann");
  TestApp& bob = Launch("Bob");
};

TEST_F(Floor, OthersSeeMicrophoneAndHandAndSoDoesALatecomer) {
  FloorOf(bob).OnClick_Mute(true);
  FloorOf(bob).OnClick_RaiseHand(true);
  RunFor(200ms);
  EXPECT_TRUE(Tag(bob, host).ShowsMuted());
  EXPECT_TRUE(Tag(bob, host).ShowsHandRaised());

  // Cy was absent when Bob pressed his buttons, so the state has to reach this app on joining.
  TestApp& cy = Launch("Cy");
  JoinTable(cy, host);
  EXPECT_TRUE(Tag(bob, cy).ShowsMuted());
  EXPECT_TRUE(Tag(bob, cy).ShowsHandRaised());
  EXPECT_FALSE(Tag(host, cy).ShowsMuted());

  // The argument does not set the state: a second call with true undoes the first.
  FloorOf(bob).OnClick_Mute(true);
  RunFor(200ms);
  EXPECT_FALSE(Tag(bob, cy).ShowsMuted());
}

TEST_F(Floor, WhoeverComesBackIsSeenAsTheyAreNow) {
  FloorOf(bob).OnClick_Mute(true);
  FloorOf(bob).OnClick_RaiseHand(true);
  PlayOf(bob).session.ExitPuzzle();
  RunFor(3s);
  JoinTable(bob, host);

  // The mute outlives the exit but the raised hand does not, and Bob's own state must agree with
  // his tag at the host.
  EXPECT_TRUE(FloorOf(bob).VoiceMuted());
  EXPECT_TRUE(Tag(bob, host).ShowsMuted());
  EXPECT_FALSE(FloorOf(bob).HandRaised());
  EXPECT_FALSE(Tag(bob, host).ShowsHandRaised());
}

TEST_F(Floor, TheHostMutesOnePlayerWhoSaysSoOnce) {
  Choose(host, bob, MuteToAll);
  EXPECT_TRUE(FloorOf(bob).VoiceMuted());
  EXPECT_TRUE(Tag(bob, host).ShowsMuted());

  // Bob is muted already, so this second command must neither turn his microphone on again nor
  // make him send another user_mute_state.
  FloorOf(host).SendToUser(FloorControl::Command::Mute, bob.UserID());
  FloorOf(bob).SendToUser(FloorControl::Command::Mute, host.UserID());
  RunFor(200ms);
  EXPECT_TRUE(FloorOf(bob).VoiceMuted());
  EXPECT_THAT(bob.link.Sent("user_mute_state"), SizeIs(1));
  EXPECT_FALSE(FloorOf(host).VoiceMuted()) << "a guest has no say";
}

TEST_F(Floor, ACommandToEverybodySparesItsSenderAndIsNotAnnounced) {
  TestApp& admin = AddDevice("Cy");
  // The account gets its rights before the app is launched. Its id therefore comes from a web
  // connection and not from the app.
  server.MakeAdmin(WebUserOf(admin).Connect()["userID"].Int());
  JoinTable(Launch(admin), host);

  // Bob's tag is merely where the menu was opened; the command reaches the host too.
  Choose(admin, bob, MuteAll);
  EXPECT_TRUE(FloorOf(host).VoiceMuted() && FloorOf(bob).VoiceMuted());
  EXPECT_FALSE(FloorOf(admin).VoiceMuted());
  EXPECT_TRUE(Tag(bob, host).ShowsMuted() && Tag(bob, admin).ShowsMuted());
  EXPECT_FALSE(Tag(admin, host).ShowsMuted());

  Choose(admin, bob, UnmuteAll);
  EXPECT_FALSE(FloorOf(bob).VoiceMuted() || Tag(bob, host).ShowsMuted() ||
               Tag(bob, admin).ShowsMuted());

  FloorOf(bob).OnClick_RaiseHand(true);
  RunFor(200ms);
  FloorOf(host).SendToEverybody(FloorControl::Command::LowerHand);
  RunFor(200ms);
  EXPECT_FALSE(FloorOf(bob).HandRaised() || Tag(bob, admin).ShowsHandRaised());
  // The tags above changed although Bob sent no mute state, so each app must have applied the
  // command to them itself.
  EXPECT_THAT(bob.link.Sent("user_mute_state"), IsEmpty());
  // This one message is from raising the hand; having it lowered adds none.
  EXPECT_THAT(bob.link.Sent("user_hand_raised_state"), SizeIs(1));
}

TEST_F(Floor, CommandsChangeNothingAwayFromTableAndWorkshop) {
  PlayOf(bob).session.ExitPuzzle();
  bob.link.Inject(R"({"command":"mute","mute_all":0,"sender_user_id":1,})");
  RunFor(200ms);
  EXPECT_FALSE(FloorOf(bob).VoiceMuted());
}

TEST_F(Floor, TheMenuOffersWhatTheUserHasTheRightTo) {
  // Powers of two, so that a row can join several facts into one number. That number is also what
  // a failure prints: 65 is HOST with MUTED.
  enum Fact {
    HOST = 1,
    ADMIN = 2,
    CUSTOM = 4,
    WORKSHOP = 8,
    WORKSHOP_HOST = 16,
    NO_TABLE = 32,
    MUTED = 64,
    HAND = 128
  };
  // The second number holds the entries expected besides Mute, which is offered in every row. Take
  // HOST with ADMIN and MUTED: being host gives UnmuteToAll and Block, being admin gives MuteAll
  // and UnmuteAll. The entries for hands need a custom puzzle or a workshop as well as the right
  // to command.
  const std::vector<std::pair<int, int>> rows = {
      {0, 0},
      {CUSTOM | HAND, 0},
      {HOST | HAND, MuteToAll | Block},
      {HOST | MUTED, Block},
      {HOST | CUSTOM, MuteToAll | LowerAllHands | Block},
      {HOST | ADMIN | MUTED, UnmuteToAll | MuteAll | UnmuteAll | Block},
      {ADMIN | MUTED | HAND, MuteAll | UnmuteAll},
      {ADMIN | CUSTOM | HAND, MuteAll | UnmuteAll | LowerHand | LowerAllHands},
      {WORKSHOP | NO_TABLE | HAND, 0},
      {WORKSHOP | NO_TABLE | ADMIN, MuteAll | UnmuteAll | LowerAllHands},
      {WORKSHOP | WORKSHOP_HOST | HAND, MuteToAll | LowerHand | LowerAllHands},
  };

  Shell& shell = host.GetShell();
  // Held here because rows with NO_TABLE clear the shell's pointer, and the next row with a table
  // has to put the same instance back.
  const InstanceRef instance = shell.current.puzzleInstance;
  for (const auto& [facts, extra] : rows) {
    const auto is = [facts](Fact _fact) { return (facts & _fact) != 0; };
    // Each row sets all its facts anew, so none carries over from the row before.
    instance->host = is(HOST) ? host.UserID() : 0;
    shell.account.admin = is(ADMIN);
    shell.registry.GetPuzzleInfo(puzzle)->custom_creator_id = is(CUSTOM) ? 1 : -1;
    shell.current.puzzleInstance = is(NO_TABLE) ? nullptr : instance;
    shell.current.workshop = is(WORKSHOP) ? std::make_shared<WorkshopInfo>() : nullptr;
    // WORKSHOP_HOST must come with WORKSHOP, or there would be no workshop to write to.
    if (is(WORKSHOP_HOST)) shell.current.workshop->host = host.UserID();
    shell.userFlags.SetUserMuteState(bob.UserID(), is(MUTED));
    shell.userFlags.SetUserHandRaisedState(bob.UserID(), is(HAND));
    // Bob is a friend throughout, so no row expects the Friend entry.
    shell.friendList.friends = {bob.UserID()};

    PlayOf(host).ctxtMenu.Activate(bob.UserID(), {});
    EXPECT_EQ(PlayOf(host).ctxtMenu.Entries(), Mute | extra) << facts;
    EXPECT_EQ(FloorOf(host).HandButtonShown(), is(CUSTOM) || is(WORKSHOP)) << facts;
  }
}

TEST_F(Floor, TheMenuOpensUnderTheTagAndClosesWithThePuzzle) {
  CtxtMenu& menu = PlayOf(host).ctxtMenu;
  Tag(bob, host).OnClick({300, 10});
  EXPECT_TRUE(menu.IsActive());
  EXPECT_EQ(menu.NameText(), "Bob");
  // The tap was at height 10, and the menu hangs 40 below it, centred on the same x.
  EXPECT_EQ(menu.TopCentre(), QPointF(300, 50));

  PlayOf(host).session.ExitPuzzle();
  // The menu is still fading when this tap lands, and it must no longer mute anybody.
  menu.OnClick(Mute);
  RunFor(1s);
  EXPECT_FALSE(menu.IsActive());
  EXPECT_FALSE(host.GetShell().userFlags.UserIsLocalMuted(bob.UserID())) << "hit while it faded";
}

TEST_F(Floor, AFriendIsAddedOnlyWhenTheServerAgrees) {
  TestApp& cy = Launch("Cy");
  JoinTable(cy, host);
  // A reference, so the checks below see the list as it is by then.
  const std::vector<int>& friends = bob.GetShell().friendList.friends;

  // A made-up refusal takes the place of the server's reply until Forward lets requests through
  // again.
  bob.http.Answer("add_friend", R"({"success":"false","message":"list_full"})");
  Choose(bob, cy, Friend);
  EXPECT_THAT(bob.Agree().toStdString(), HasSubstr("'list_full'"));
  EXPECT_THAT(friends, ElementsAre(host.UserID()));

  bob.http.Forward("add_friend");
  Choose(bob, cy, Friend);
  EXPECT_THAT(friends, ElementsAre(host.UserID(), cy.UserID()));
  // A new connection reads the list back from the server, which shows that the friend was stored
  // there and not just added in the app.
  EXPECT_EQ(WebUserOf(bob).Connect()["friends"].Text(),
            QString("%1,%2").arg(host.UserID()).arg(cy.UserID()));
}

TEST_F(Floor, RemovingAPlayerAsksFirst) {
  Choose(host, bob, Block);
  // Choosing the entry has only opened a question; Bob stays at the table until the host agrees.
  EXPECT_EQ(bob.CurrentPage(), PageId::Puzzle);
  EXPECT_THAT(host.Agree().toStdString(), HasSubstr("Remove Bob"));
  EXPECT_TRUE(RunUntil([&] { return bob.CurrentPage() == PageId::Home; }));
}

}  // namespace
}  // namespace piecemeal
