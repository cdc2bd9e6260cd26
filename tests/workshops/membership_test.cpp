/*
 * Follows people into and out of a workshop: by code, from the directory, after a refusal, over a
 * dead or slow link, and by way of other pages. Entering takes two steps, a request to the web
 * service and then joining the group over the link, and the tests make either one fail or lag.
 * What has to hold afterwards is that the current workshop, the page and the host's list of tags
 * agree with one another.
 */
#include "shell/navigator.h"
#include "shell/state/server_time.h"
#include "shell/state/user_flags.h"
#include "workshops/workshop_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using Membership = WorkshopTest;

TEST_F(Membership, TheDirectoryListsTheNewestFirstAndEachWorkshopOnce) {
  Attendee& bob = Arrive("Bob");
  WorkshopsPage& directory = bob.Directory();
  const std::int64_t march2005 = QDateTime({2005, 3, 9}, {23, 30}).toSecsSinceEpoch();
  // The server's clock runs an hour ahead here, and the record's time is on that clock. Taking the
  // hour off gives 23:30 on 9 March; without it the row would show 3/10/5. The year is written
  // without a leading zero, so 2005 becomes 5.
  bob.GetShell().serverTime.serverTimeDelta = 3600;
  bob.GetShell().registry.workshop_record_list = {{91, "Old", bob.Id(), 100},
                                                  {92, "New", bob.Id(), march2005 + 3600},
                                                  {93, "Middle", bob.Id(), 200}};
  directory.Populate();
  EXPECT_EQ(directory.rows[0].infoText, "Created by Bob on 3/9/5");

  // The second visit must not add a second row. The blanks around the code are dropped, and the
  // field is emptied once the code is accepted.
  for (int visit = 0; visit < 2; ++visit) {
    directory.codeInput = " " + host.Workshop()->join_code + " ";
    directory.OnClick_JoinByCode();
    EXPECT_EQ(directory.codeInput, "");
    AwaitLobby(bob);
    bob.Membership().ExitWorkshop();
  }
  EXPECT_THAT(Column(directory.rows, &WorkshopEntry::titleText),
              ElementsAre("Ann's workshop", "New", "Middle", "Old"));

  Restart(bob.app);
  bob.Directory().rows[0].OnClick_Enter();
  AwaitLobby(bob);
  EXPECT_FALSE(bob.Lobby().adminPanelShown);
}

TEST_F(Membership, EveryRefusalIsExplainedAndLeavesTheUserOutside) {
  Attendee& bob = Arrive("Bob");
  bob.app.GoTo(PageId::Workshops);
  // Agree returns the text of the dialog that it answers, so each refusal is read and cleared
  // before the next attempt.
  const auto expectRefusal = [&](const char* _term) {
    Exchange();
    EXPECT_EQ(bob.app.Agree(), bob.app.Text(_term));
    EXPECT_EQ(bob.Workshop(), nullptr);
    EXPECT_EQ(bob.app.CurrentPage(), PageId::Workshops);
  };
  bob.Directory().codeInput = "abc-def";
  bob.Directory().OnClick_JoinByCode();
  expectRefusal("Messages/codes_contain");
  EXPECT_EQ(bob.Directory().codeInput, "abc-def");
  bob.Membership().JoinWorkshopByCode("zzzzzz");
  expectRefusal("Messages/no_workshop_with_join_code");
  // The ID is a real one, but Bob has not joined that workshop by its code, so to him it does not
  // exist.
  bob.Membership().EnterWorkshop(workshopID);
  expectRefusal("Messages/workshop_not_found");

  // From here on the service fails without a particular reason, and the same calls must end in the
  // general messages.
  for (const char* endpoint : {"join_workshop_by_code", "enter_workshop", "start_workshop"})
    bob.app.http.Answer(endpoint, R"({"success":"false","message":"no"})");
  bob.Membership().JoinWorkshopByCode("zzzzzz");
  expectRefusal("Messages/error_joining_workshop_with_code");
  bob.Membership().EnterWorkshop(workshopID);
  expectRefusal("Messages/error_entering_workshop");
  bob.Directory().OnClick_CreateWorkshop();
  bob.app.Agree();
  expectRefusal("Messages/error_creating_workshop");
  EXPECT_EQ(bob.Directory().rows.Count(), 0);
}

TEST_F(Membership, AGroupThatNeverAnswersLeavesNoCurrentWorkshop) {
  Attendee& bob = Arrive("Bob");
  bob.app.link.Cut();
  bob.Membership().JoinWorkshopByCode(host.Workshop()->join_code);
  // The web request gets through and the wait is for the group. Loading is still shown after 19
  // seconds and given up by 21, which puts the limit between the two.
  RunFor(19s, SLOW_FRAME);
  EXPECT_EQ(bob.app.CurrentPage(), PageId::Loading);
  RunFor(2s, SLOW_FRAME);
  EXPECT_EQ(bob.app.Agree(), bob.app.Text("Messages/cant_connect_multiplayer_please_check"));
  EXPECT_EQ(bob.app.CurrentPage(), PageId::Home);
  EXPECT_EQ(bob.Workshop(), nullptr);

  // By now the link is known to be down, so there is nothing to wait for.
  bob.Membership().EnterWorkshop(workshopID);
  Exchange();
  EXPECT_EQ(bob.app.Agree(), bob.app.Text("Messages/cant_connect_multiplayer_please_check"));
  EXPECT_EQ(bob.Workshop(), nullptr);
}

TEST_F(Membership, ADoubleClickOnEnterEndsInTheLobbyWithoutAComplaint) {
  host.Membership().ExitWorkshop();
  host.Directory().rows[0].OnClick_Enter();
  host.Directory().rows[0].OnClick_Enter();
  // Longer than the limit on joining a group, so a complaint left over from either click would
  // have appeared by now.
  RunFor(25s, SLOW_FRAME);
  EXPECT_TRUE(host.IsInLobby());
  EXPECT_EQ(host.app.Dialog(), "");
}

TEST_F(Membership, ABreakoutThatOvertakesTheGroupJoinStillLeadsBackToTheLobby) {
  const int room = PrepareBreakouts(1).front();
  host.Membership().ExitWorkshop();
  // The delay on the link holds back the group's answer while Exchange lets the web service's
  // reply in, so the puzzle starts before the join is complete.
  host.app.link.SetDelay(1);
  host.Membership().EnterWorkshop(workshopID);
  Exchange();
  host.Resume(room);

  host.GetPlay().session.ExitPuzzle();
  EXPECT_TRUE(host.IsInLobby());
  EXPECT_FALSE(host.GetShell().navigator.PageIsInNavigationStack(PageId::Puzzle));
  EXPECT_EQ(planner.breakouts.Count(), 1);
}

TEST_F(Membership, ComingAndGoingIsAnnouncedAndANewcomerLearnsWhoIsMuted) {
  // Nobody else is there to hear this, so Bob has to be told of it when he joins.
  host.GetPlay().floor.OnClick_Mute(true);
  Attendee& bob = Admit("Bob");
  Exchange();
  EXPECT_EQ(bob.app.Banner(), "");
  EXPECT_TRUE(bob.GetPlay().workshopPlayerList.TagOf(host.Id())->ShowsMuted());
  EXPECT_TRUE(bob.app.device.keptAwake);

  bob.Lobby().OnClick_Back();
  bob.app.Decline();
  EXPECT_TRUE(bob.IsInLobby());
  bob.Lobby().OnClick_Back();
  EXPECT_EQ(bob.app.Agree(), bob.app.Text("Messages/confirm_leave_workshop"));
  Exchange();
  EXPECT_EQ(bob.app.CurrentPage(), PageId::Home);
  EXPECT_FALSE(bob.app.device.keptAwake);
  EXPECT_EQ(host.app.Banner(), host.app.Text("Messages/username_left", {{"username", "Bob"}}));
  EXPECT_THAT(host.Tags(), IsEmpty());
  EXPECT_EQ(planner.members.Count(), 0);
}

TEST_F(Membership, GoingHomeByWayOfAnotherPageLeavesTheGroupToo) {
  Attendee& bob = Admit("Bob");
  bob.app.GoTo(PageId::Help);
  Exchange();
  // The help page keeps the membership; it is arriving at the home page that ends it.
  EXPECT_THAT(host.Tags(), SizeIs(1));
  bob.app.GoTo(PageId::Home);
  Exchange();
  EXPECT_EQ(bob.Workshop(), nullptr);
  EXPECT_THAT(host.Tags(), IsEmpty());
}

TEST_F(Membership, AMemberWhoseLinkBreaksComesBackToWhatHasChanged) {
  Attendee& bob = Admit("Bob");
  bob.app.link.Break();
  lobby.titleInput = "Second half";
  // Bob's link is down when the new title is announced, so he has to get it by coming back in.
  lobby.OnEndEdit_Title();
  RunFor(5s, SLOW_FRAME);
  EXPECT_THAT(host.Tags(), IsEmpty());

  bob.app.link.Restore();
  RunFor(60s, SLOW_FRAME);
  EXPECT_TRUE(bob.IsInLobby());
  EXPECT_EQ(bob.Lobby().titleText, "Second half");
  EXPECT_THAT(host.Tags(), ElementsAre("Bob"));
}

}  // namespace
}  // namespace piecemeal
