/*
 * Plays a workshop through a real window, first as the host and then as a member, by clicking on
 * texts that are on screen and typing. The window shows one person's app; everybody else acts
 * through the fixture's page objects, which also supply most of the results to check. The steps of
 * a test build on one another, so a step moved or dropped changes what the later clicks find.
 */
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "support/window/test_window.h"
#include "workshops/workshop_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The wide size comes last and stays, so the clicks at fixed points further on, such as (900,
// 400), fall on the wide layout. Warnings are checked once, after both sizes.
void LookAt(TestWindow& _window, const QString& _name) {
  for (const QSize size : {TestWindow::NARROW, TestWindow::WIDE}) {
    _window.Resize(size);
    _window.Screenshot(_name);
  }
  EXPECT_THAT(_window.Warnings(), IsEmpty()) << _name.toStdString();
}

using WorkshopLayouts = WorkshopTest;

TEST_F(WorkshopLayouts, TheHostRunsTheWorkshopFromThePanel) {
  const std::vector<int> rooms = PrepareCandidates(3);
  TestWindow window(*this, host.app);
  LookAt(window, "host-alone");
  Attendee& bob = Admit("Bob");
  Admit("Cy Twelvetrees");
  bob.GetPlay().floor.OnClick_RaiseHand(true);

  window.Click("Title");
  window.Press(Qt::Key_A, Qt::ControlModifier);
  window.Type("Harbour lights");
  // Return is not pressed for the title: the click outside the field ends the edit, and that sends
  // the title to Bob.
  window.Click(QPoint(900, 400));
  EXPECT_EQ(bob.Lobby().titleText, "Harbour lights");
  window.Click("Also shown in the breakouts");
  window.Type("Welcome");
  window.Press(Qt::Key_Return);
  EXPECT_EQ(bob.app.Banner(), "Welcome");
  RunFor(6s, SLOW_FRAME);

  window.Click("Bob");
  window.Screenshot("host-player-menu");
  window.Click(host.app.Text("Player Menu/lower_hand"));
  EXPECT_FALSE(bob.GetPlay().floor.HandRaised());

  window.Click("Pictures");
  AddPicture(Publish("wide.png", {600, 400}));
  AddPicture(Publish("tall.png", {300, 400}));
  window.Settle();
  window.Click("Move up");
  window.Click("Click to show");
  EXPECT_EQ(bob.ShownPicture(), QSize(600, 400));
  LookAt(window, "host-pictures");

  window.Click("Breakouts");
  LookAt(window, "host-candidates");
  for (const int room : {rooms[0], rooms[1]}) planner.AddBreakoutPuzzle(room);
  window.Settle();
  // Picking the first breakout alone makes the assign button put both members there, hence 1 and
  // 1. Moving Cy to the second by the dropdown leaves one member in each, and nobody plays before
  // the breakouts are open: 0 of 1, twice.
  window.Click("1: Harbour");
  window.Click(planner.AssignButtonText());
  EXPECT_THAT(Column(planner.members, &WorkshopMemberEntry::option), ElementsAre(1, 1));
  window.Click("Cy Twelvetrees");
  window.Screenshot("host-dropdown");
  window.Click("Breakout 2");
  EXPECT_THAT(Column(planner.breakouts, &BreakoutEntry::textLine1),
              ElementsAre("0 of 1 playing", "0 of 1 playing"));
  window.Click("Open the breakouts");
  EXPECT_TRUE(bob.Lobby().rooms.EnterButtonShown());
  LookAt(window, "host-breakouts");
}

TEST_F(WorkshopLayouts, AMemberJoinsHandlesThePictureAndEntersTheBreakout) {
  PrepareBreakouts(1);
  Admit("Cy Twelvetrees");
  Attendee& bob = Arrive("Bob");
  TestWindow window(*this, bob.app);
  bob.app.GoTo(PageId::Workshops);
  window.Settle();
  window.Click("Join code");
  window.Type(host.Workshop()->join_code);
  window.Press(Qt::Key_Return);
  window.Settle();
  EXPECT_FALSE(window.Shows("Host panel"));
  LookAt(window, "member-waiting");

  // Has to follow Bob's arrival, because Publish sets up the answer in the apps that exist when it
  // is called.
  AddPicture(Publish("wide.png", {600, 400}));
  pictures.LobbyImageSelected(0);
  planner.OnChange_BreakoutPuzzle(bob.Id(), 1);
  lobby.rooms.OnClick_OpenCloseButton();
  lobby.GetChatPanel()->OnClick_Send("Look at the boats before you start.");
  window.Settle();
  LookAt(window, "member");
  window.Click("Chat: new message");
  LookAt(window, "member-chat");

  // The picture follows a drag that begins on it, and not one that begins on the chat.
  const ZoomRect& zoom = *bob.Lobby().lobbyPicture.Zoom();
  for (const auto& [from, moves] : {std::pair(QPoint(1100, 200), false), {{600, 300}, true}}) {
    const QRectF before = zoom.Content();
    QTest::mousePress(&window.Window(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&window.Window(), from - QPoint(50, 0));
    // Settling with the button still down lets the picture see the move as part of a drag.
    window.Settle();
    QTest::mouseRelease(&window.Window(), Qt::LeftButton, {}, from - QPoint(50, 0));
    window.Settle();
    EXPECT_EQ(zoom.Content() != before, moves);
  }

  window.Click("Enter your breakout");
  bob.AwaitTable();
  // Closing the breakouts brings Bob from his table back to the lobby, where the button for
  // leaving is.
  lobby.rooms.OnClick_OpenCloseButton();
  window.Settle();
  window.Click("Leave the workshop");
  window.Click("Yes");
  bob.app.GoTo(PageId::Workshops);
  LookAt(window, "directory");
  EXPECT_TRUE(window.Shows("Ann's workshop"));
}

}  // namespace
}  // namespace piecemeal
