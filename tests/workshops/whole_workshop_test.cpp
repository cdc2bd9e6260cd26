/*
 * Runs one workshop from the first arrival to the return from the breakouts, with six apps against
 * one server. Each stage needs the one before: members join, see the picture and the message, are
 * divided among two breakouts, play, and are called back. On the way one member loses the link and
 * has to return to the same table. The planner's text lines show the host's view of the play.
 */
#include "app/features/catalogue_feature.h"
#include "workshops/breakouts/assignments.h"
#include "workshops/workshop_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

using WholeWorkshop = WorkshopTest;

TEST_F(WholeWorkshop, AHostTakesFiveMembersThroughPicturesAndBreakoutsAndBack) {
  const std::vector<int> rooms = PrepareBreakouts(2);

  // The members type the code as the lobby shows it, on their home pages.
  std::vector<Attendee*> members;
  for (const char* name : {"Bob", "Cy", "Dee", "Eli", "Fay"}) {
    // Pointers to attendees stay valid as more arrive, because the fixture keeps them in a
    // std::list.
    Attendee& member = *members.emplace_back(&Arrive(name));
    QorMainPage& home = member.app.App().catalogue->homePage;
    // Leaves out the label in front of the code. The lobby shows the code in lower case, so that
    // form has to be accepted.
    home.SetCode(lobby.JoinCodeText().right(6));
    home.OnClick_Join();
    AwaitLobby(member);
    EXPECT_EQ(host.app.Banner(), host.app.Text("Messages/username_joined", {{"username", name}}));
  }
  EXPECT_THAT(host.Tags(), ElementsAre("Bob", "Cy", "Dee", "Eli", "Fay"));

  UploadPicture({300, 200});
  pictures.LobbyImageSelected(0);
  lobby.messageInput = "Two teams, one harbour!";
  lobby.OnClick_SendMessageButton();
  RunFor(1s, SLOW_FRAME);
  for (const Attendee& attendee : attendees) {
    EXPECT_EQ(attendee.ShownPicture(), QSize(300, 200));
    EXPECT_EQ(attendee.app.Banner(), "Two teams, one harbour!");
  }

  planner.OnClick_SelectAllBreakoutPuzzles();
  planner.OnClick_AssignButton();
  RunFor(10 * FRAME);
  std::map<int, std::vector<Attendee*>> teams;
  for (Attendee* member : members) {
    teams[BreakoutOf(*member->Workshop(), member->Id())].push_back(member);
    EXPECT_FALSE(member->Lobby().rooms.EnterButtonShown());
  }
  // Five members in two breakouts make 2 and 3, either way round. An assertion, because the play
  // below needs two people in the first team.
  ASSERT_THAT((std::vector{teams[rooms[0]].size(), teams[rooms[1]].size()}),
              UnorderedElementsAre(2, 3));

  lobby.rooms.OnClick_OpenCloseButton();
  Exchange();
  for (Attendee* member : members) {
    ASSERT_TRUE(member->Lobby().rooms.EnterButtonShown());
    member->Lobby().rooms.OnClick_EnterBreakout();
  }
  for (Attendee* member : members) member->AwaitTable();
  RunFor(1s, SLOW_FRAME);
  const auto allPlaying = [&] {
    return std::ranges::all_of(rooms, [&](int _room) {
      return planner.GetBreakoutPuzzleEntry(_room)->textLine1 ==
             QString("%1 of %1 playing").arg(teams[_room].size());
    });
  };
  EXPECT_TRUE(allPlaying());
  EXPECT_THAT(host.Tags(), IsEmpty());

  // One piece of twelve is short of ten percent; the second passes it.
  Attendee& solver = *teams[rooms[0]][0];
  // Both come from the first team, so their pieces add up on one table: 1 of 12 is shown as 0, 2
  // of 12 as 17 and 3 of 12 as 25.
  Attendee& unlucky = *teams[rooms[0]][1];
  const auto progressOf = [&](int _room) {
    return planner.GetBreakoutPuzzleEntry(_room)->textLine3.toStdString();
  };
  solver.Place(1, 1);
  RunFor(1s, SLOW_FRAME);
  EXPECT_THAT(progressOf(rooms[0]), HasSubstr(">0<"));
  unlucky.Place(2, 1);
  RunFor(1s, SLOW_FRAME);
  EXPECT_THAT(progressOf(rooms[0]), HasSubstr(">17<"));
  EXPECT_THAT(progressOf(rooms[1]), HasSubstr(">0<"));

  // The team plays on while one of them is cut off, who then finds the way back unaided.
  unlucky.app.link.Cut();
  // Placed while the other is cut off, so finding three pieces on the table later proves that the
  // returning player was brought up to date.
  solver.Place(3, 1);
  RunFor(50s, SLOW_FRAME);
  EXPECT_EQ(unlucky.app.Agree(), unlucky.app.Text("Messages/connection_lost"));
  EXPECT_EQ(unlucky.app.CurrentPage(), PageId::Home);
  unlucky.app.link.Restore();
  RunFor(25s, SLOW_FRAME);
  ASSERT_TRUE(unlucky.IsAtTable());
  EXPECT_EQ(unlucky.Table().grid.PiecesPlaced(), 3);
  EXPECT_TRUE(allPlaying());
  EXPECT_THAT(progressOf(rooms[0]), HasSubstr(">25<"));

  lobby.rooms.OnClick_OpenCloseButton();
  RunFor(2s, SLOW_FRAME);
  for (const Attendee& attendee : attendees) {
    EXPECT_TRUE(attendee.IsInLobby());
    EXPECT_EQ(attendee.Instance(), nullptr);
    // Everybody sees a tag for each of the others and none for themselves: five members for the
    // host, and four members and the host for a member.
    EXPECT_THAT(attendee.Tags(), SizeIs(5));
    EXPECT_EQ(attendee.ShownPicture(), QSize(300, 200));
    EXPECT_FALSE(attendee.Lobby().rooms.EnterButtonShown());
    EXPECT_EQ(attendee.app.Dialog(), "");
  }
}

}  // namespace
}  // namespace piecemeal
