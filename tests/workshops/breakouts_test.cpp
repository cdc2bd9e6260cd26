/*
 * Tests how a workshop host plans breakout puzzles, assigns members to them, and opens and closes
 * them. The tests act through the planner and the lobby's rooms, let the clients exchange
 * messages, and then compare what the host's lists and the members' own lobbies show. Options in
 * the planner count from 1 in the order of the breakouts, and 0 stands for none. Several tests
 * enter the workshop again to check what was stored, not just what the screen held.
 */
#include "shell/state/server_time.h"
#include "support/log_capture.h"
#include "workshops/breakouts/assignments.h"
#include "workshops/dates.h"
#include "workshops/workshop_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

struct Breakouts : WorkshopTest {
  std::int64_t Now() const { return host.GetShell().serverTime.GetCurrentServerTime(); }

  void Assign(const Attendee& _member, int _option) {
    planner.OnChange_BreakoutPuzzle(_member.Id(), _option);
    Exchange();
  }
  // The same button opens and closes, so a second call undoes the first.
  void ToggleRooms() {
    lobby.rooms.OnClick_OpenCloseButton();
    Exchange();
  }
};

TEST_F(Breakouts, CandidatesAreTheHostsOwnUnfinishedPuzzlesOfTheLastWeek) {
  constexpr int WEEK = BreakoutPlanner::MAX_CANDIDATE_AGE;
  // Registers a puzzle of 4 x 2 = 8 pieces that would qualify by default. It returns a reference
  // so that a single property can be spoiled afterwards.
  const auto know = [&](int _id, int _age, int _placed = 0) -> PuzzleInstanceInfo& {
    const auto instance = std::make_shared<PuzzleInstanceInfo>();
    instance->id = _id;
    instance->puzzle_id = puzzle;
    instance->host = host.Id();
    instance->width = 4;
    instance->height = 2;
    instance->num_pieces_placed = _placed;
    instance->creation_time = Now() - _age;
    return *host.GetShell().registry.puzzle_instance_list.emplace_back(instance);
  };
  // Only 1 and 3 qualify, and the newer one comes first. Puzzle 1 is exactly at the age limit and
  // 2 is a second past it, 4 has all 8 pieces placed, 5 has another host, and 6 is already a
  // breakout.
  know(1, WEEK, 1);
  know(2, WEEK + 1);
  know(3, 10, 3);
  know(4, 20, 8);
  know(5, 30).host = 999;
  know(6, 40);
  host.Workshop()->puzzles = {6};
  lobby.Init();
  EXPECT_THAT(Column(planner.candidates, &BreakoutEntry::instanceID), ElementsAre(3, 1));
  // Halves go to the even neighbour: 37.5 and 12.5.
  EXPECT_THAT(Column(planner.candidates, &BreakoutEntry::textLine2),
              ElementsAre("38% complete", "12% complete"));

  const Shell& shell = host.GetShell();
  // Both sides of each boundary: hours are rounded down, so 86399 seconds are still 23 h, and from
  // 86400 on the date is shown.
  const std::pair<int, QString> ages[] = {{3599, "less than an hour ago"},
                                          {3600, "1 h ago"},
                                          {86399, "23 h ago"},
                                          {86400, ShortDate(shell, Now() - 86400)}};
  for (const auto& [age, text] : ages) EXPECT_EQ(GetDateString(shell, Now() - age), text);
}

TEST_F(Breakouts, RemovingOneRenumbersTheRestAndFreesItsMembers) {
  const std::vector<int> rooms = PrepareBreakouts(3);
  const Attendee& bob = Admit("Bob");
  const Attendee& cy = Admit("Cy");
  const LogCapture log;
  Assign(bob, 1);
  Assign(cy, 3);
  EXPECT_TRUE(log.Contains("breakoutDropdown.value: 3, Main.instance.workshop.puzzles count: 3"));

  // With the first room gone, the second and third become 1 and 2. Cy's option drops from 3 to 2
  // and still means the same room, while Bob's falls back to 0.
  planner.RemoveBreakoutPuzzle(rooms[0]);
  EXPECT_EQ(host.app.Agree(), host.app.Text("Messages/confirm_remove_breakout_puzzle"));
  Exchange();
  // The first round checks the host's screen right after the removal. `ReEnter` at its end makes
  // the second round check what comes back from the store.
  for (const char* when : {"at once", "as stored"}) {
    SCOPED_TRACE(when);
    EXPECT_THAT(planner.breakoutPuzzleList, ElementsAre("None", "Breakout 1", "Breakout 2"));
    EXPECT_THAT(Column(planner.breakouts, &BreakoutEntry::titleText),
                ElementsAre("1: Harbour", "2: Harbour"));
    EXPECT_THAT(Column(planner.breakouts, &BreakoutEntry::textLine1),
                ElementsAre("0 of 0 playing", "0 of 1 playing"));
    EXPECT_THAT(Column(planner.candidates, &BreakoutEntry::instanceID), ElementsAre(rooms[0]));
    EXPECT_THAT(Column(planner.members, &WorkshopMemberEntry::username), ElementsAre("Cy", "Bob"));
    EXPECT_THAT(Column(planner.members, &WorkshopMemberEntry::option), ElementsAre(2, 0));
    ReEnter(host);
  }
}

TEST_F(Breakouts, TheEnterButtonFollowsTheStoredAssignmentWhileBreakoutsAreOpen) {
  const std::vector<int> rooms = PrepareBreakouts(2);
  Attendee& bob = Admit("Bob");
  const BreakoutRooms& bobs = bob.Lobby().rooms;
  ToggleRooms();
  // Open breakouts alone are not enough; the member also needs an assignment.
  EXPECT_FALSE(bobs.EnterButtonShown());
  Assign(bob, 1);
  EXPECT_TRUE(bobs.EnterButtonShown());
  Assign(bob, 2);
  EXPECT_THAT(Column(planner.breakouts, &BreakoutEntry::textLine1),
              ElementsAre("0 of 0 playing", "0 of 1 playing"));

  // While saving fails, the host gets a message and Bob's workshop keeps the second room, although
  // the host has just chosen the first.
  host.app.http.Fail("modify_workshop");
  Assign(bob, 1);
  EXPECT_EQ(host.app.Agree(), host.app.Text("Messages/cant_connect_please_check"));
  EXPECT_EQ(BreakoutOf(*bob.Workshop(), bob.Id()), rooms[1]);
  host.app.http.Forward("modify_workshop");

  // The button must come back from the stored assignment alone, as nothing is assigned anew here.
  ReEnter(bob);
  EXPECT_TRUE(bobs.EnterButtonShown());
  Assign(bob, 0);
  EXPECT_FALSE(bobs.EnterButtonShown());
}

TEST_F(Breakouts, TheRandomAssignmentDealsEvenlyAmongTheSelectedOnly) {
  const std::vector<int> rooms = PrepareBreakouts(3);
  // Nobody is assigned to a breakout yet, so there is no one to deal out. In the second attempt
  // there are members, but no breakout is selected.
  planner.OnClick_AssignButton();
  EXPECT_EQ(host.app.Agree(), host.app.Text("Messages/no_members_assigned"));
  for (const char* name : {"Bob", "Cy"}) Assign(Admit(name), 2);
  planner.OnClick_AssignButton();
  EXPECT_EQ(host.app.Agree(), host.app.Text("Messages/select_breakout_puzzles"));

  planner.OnClick_SelectAllBreakoutPuzzles();
  // Clicking a selected breakout takes it out of the selection, which leaves the first and third
  // for two members.
  planner.OnClick_BreakoutPuzzle(rooms[1]);
  EXPECT_EQ(
      planner.AssignButtonText(),
      host.app.Text("Workshop Page/assign_members", {{"num_members", "2"}, {"num_puzzles", "2"}}));
  // Collects where the first listed member lands. If both rooms are equally likely, 30 deals all
  // give the same one about once in 500 million runs, so the test is practically stable.
  std::set<int> firstMembersRooms;
  for (int deal = 0; deal < 30; ++deal) {
    planner.OnClick_AssignButton();
    // A second click before any frame has run must not upset the even split or leave anyone
    // counted twice.
    planner.OnClick_AssignButton();
    RunFor(8 * FRAME);
    // Both members started in the second room, so its 0 also shows that the deal moves people out
    // of breakouts that are not selected.
    ASSERT_THAT(Column(planner.breakouts, &BreakoutEntry::textLine1),
                ElementsAre("0 of 1 playing", "0 of 0 playing", "0 of 1 playing"));
    firstMembersRooms.insert(planner.members[0].option);
  }
  EXPECT_THAT(firstMembersRooms, ElementsAre(1, 3));
}

TEST_F(Breakouts, ProgressIsReportedAtEveryTenthEvenByTheHost) {
  const int room = PrepareBreakouts(1).front();
  planner.AdminJoinBreakout(room);
  host.AwaitTable();
  const struct {
    float before;
    float after;
    std::size_t reportsSoFar;
  } drops[] = {{0, 9.99F, 0}, {9.99F, 10, 1}, {10, 19.9F, 1}, {19, 31, 2}, {99, 100, 3}};
  // The expected counts add up over the rows. Going from 9.99 to 10 reaches a tenth and reports,
  // 10 to 19.9 reaches none, and 19 to 31 passes both 20 and 30 but sends a single report.
  for (const auto& [before, after, reportsSoFar] : drops) {
    lobby.rooms.ProgressHandler(before, after, 6);
    // The message needs a frame to go out before it can be counted.
    RunFrame();
    EXPECT_THAT(host.app.link.Sent("workshop_puzzle_progress"), SizeIs(reportsSoFar)) << after;
  }
  EXPECT_THAT(planner.breakouts[0].textLine3.toStdString(), HasSubstr(">50<"));
}

TEST_F(Breakouts, ClosingSparesAMemberWhoIsOnAnotherPageOfThePuzzle) {
  PrepareBreakouts(1);
  Attendee& bob = Admit("Bob");
  Assign(bob, 1);
  ToggleRooms();
  bob.Lobby().rooms.OnClick_EnterBreakout();
  bob.AwaitTable();
  EXPECT_EQ(planner.members[0].usernameText, "Bob (Breakout)");

  // Bob leaves the table for another page, but his puzzle instance stays loaded. Closing the rooms
  // must neither move him from that page nor take the instance away.
  bob.app.GoTo(PageId::Friends);
  ToggleRooms();
  EXPECT_EQ(bob.app.CurrentPage(), PageId::Friends);
  EXPECT_NE(bob.Instance(), nullptr);
}

}  // namespace
}  // namespace piecemeal
