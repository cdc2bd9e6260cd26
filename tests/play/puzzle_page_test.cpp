/*
 * Drives the puzzle page through a real window with clicks, keys, wheel and input method events,
 * and compares what is shown with the state of the host's scene. Controls are found by their
 * visible or accessible names. The guest has no window, so GuestSays() calls the chat panel
 * directly, and OpenChat() has to come first to seat the guest. Window actions are followed by
 * Settle() where the outcome needs time to appear.
 */
#include <QInputMethodEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/features/scene_feature.h"
#include "play/players.h"
#include "shell/screen_layout.h"
#include "shell/state/account.h"
#include "shell/state/options.h"
#include "support/log_capture.h"
#include "support/window/test_window.h"

namespace piecemeal {
namespace {

using testing::IsEmpty;

/// The host works the real window.
struct PuzzlePageTest : HostAndGuest {
  // Adds a check to every test in this fixture: whatever else it looks at, it also fails if the
  // window gathered a warning.
  void TearDown() override { EXPECT_THAT(window.Warnings(), IsEmpty()); }

  // Gives the item's rectangle in window coordinates, or a null one if there is no such item.
  QRectF Bounds(const QString& _name) const {
    const QQuickItem* item = window.Find(_name);
    return item != nullptr ? item->mapRectToScene(QRectF({}, item->size())) : QRectF();
  }

  /// Each must lie inside the window and clear of the others, in both its shapes.
  void ExpectRoomFor(const QStringList& _names, const QString& _screenshot) {
    // WIDE comes last, so the window keeps that shape after the call.
    for (const QSize size : {TestWindow::NARROW, TestWindow::WIDE}) {
      window.Resize(size);
      window.Screenshot(_screenshot);
      for (const QString& name : _names) {
        // A null rectangle is contained in nothing, so a control that is missing fails here, while
        // the overlap check below would let it pass.
        EXPECT_TRUE(QRectF({}, size).contains(Bounds(name))) << qPrintable(name);
        for (const QString& other : _names) {
          EXPECT_TRUE(name == other || !Bounds(name).intersects(Bounds(other)))
              << qPrintable(name + " overlaps " + other);
        }
      }
    }
  }

  void GuestSays(const QString& _text) {
    guest.app.App().scene->table.chatPanel.OnClick_Send(_text);
    RunFrame();
  }

  void OpenChat() {
    // The Chat button is shown only when somebody else is at the table, so the guest has to arrive
    // before the click.
    guest.Join(host);
    window.Settle();
    window.Click("Chat");
  }

  PuzzleScene& table = host.app.App().scene->table;
  // As a member of the derived fixture, the window is destroyed before the host in the base, whose
  // app it shows.
  TestWindow window{*this, host.app};
};

TEST_F(PuzzlePageTest, EveryControlHasRoomInBothShapesOfWindow) {
  EXPECT_FALSE(window.Shows("Chat")) << "There is nobody to talk to";
  // The timer and the developer panel are not there for everyone; switching both on makes the page
  // as crowded as it gets here.
  host.app.GetShell().options.SetShowPuzzleTimer(true);
  host.app.GetShell().account.admin = true;
  // Setting the field tells nobody, so the signal is sent by hand.
  emit host.app.GetShell().account.changed();
  OpenChat();
  // Long enough to need more than a short line in the chat.
  GuestSays("Shall we begin with the edges? I have found two corners already.");
  host.OpenSortMenu();
  ExpectRoomFor({"Leave the puzzle", "Select several pieces", "Chat", "Players and invitations",
                 "About this puzzle", "Help", "Graphics quality", "Write a message", "Edge pieces",
                 "My own pick", "0:00"},
                "table");

  window.Click("By colour");
  ExpectRoomFor({"Gather", "Close"}, "table-colour");
  window.Click("Close");
  window.Click("Chat");
  window.Click("Graphics quality");
  window.Click("Developer panel");
  window.Click("Show the frame rate");
  ExpectRoomFor({"Rebuild", "Rotate pieces"}, "table-developer");
  window.Click("Close");

  window.Click("About this puzzle");
  ExpectRoomFor({"Connections by player", "0%"}, "info");
}

TEST_F(PuzzlePageTest, ASortButtonSortsAlthoughTheTableSeesTheSameClick) {
  host.OpenSortMenu();
  window.Settle();
  window.Click("Edge pieces");
  // Exactly one move: the button did its work, and the table made no second move of the same
  // click.
  EXPECT_EQ(table.jigsaw.score.GetPuzzleMoves(), 1);
}

TEST_F(PuzzlePageTest, APressBesideAnOpenListClosesIt) {
  window.Click("Graphics quality");
  window.Click("Auto");
  ASSERT_TRUE(window.Shows("Highest"));
  window.Click(QPoint(640, 360));
  EXPECT_FALSE(window.Shows("Highest"));
}

TEST_F(PuzzlePageTest, TheSelectButtonAndTheShiftKeyShareOneMode) {
  // Reads the button afresh at each call, so it shows the mode whichever of the two ways set it.
  const auto lit = [&] {
    return window.Find("Select several pieces")->property("checked").toBool();
  };
  window.Click("Select several pieces");
  EXPECT_TRUE(lit());
  window.Click("Select several pieces");
  EXPECT_FALSE(lit());

  host.app.input.SetKey(Key::LeftControl, true);
  window.Settle();
  EXPECT_TRUE(lit());
  window.Click("Select several pieces");
  EXPECT_TRUE(lit()) << "The key holds it on";
}

TEST_F(PuzzlePageTest, ReturnBeginsAMessageAndSendsIt) {
  OpenChat();
  window.Press(Qt::Key_Return);
  ASSERT_EQ(window.Focused(), "Write a message");
  // A copy, so that it can be compared with the camera after the keys.
  const SceneCamera view = table.scene.camera;
  // Nothing settles between the letters and Return, so the field loses the keyboard while they are
  // still recent.
  for (const char letter : {'w', 'a', 's'}) QTest::keyClick(&window.Window(), letter);
  window.Press(Qt::Key_Return);
  EXPECT_EQ(table.scene.camera, view) << "Letters typed just before Return steer nothing";
  EXPECT_TRUE(window.Shows("Ann: was"));
  EXPECT_FALSE(host.app.input.IsInputFieldFocused()) << "The keys steer the view again";

  window.Press(Qt::Key_Return);
  window.Type("unsent");
  // A click on the table and a click on a button must each take the keyboard from the field, hence
  // the two rounds.
  window.Click(QPoint(640, 360));
  EXPECT_FALSE(host.app.input.IsInputFieldFocused());
  window.Press(Qt::Key_Return);
  window.Click("Select several pieces");
  EXPECT_FALSE(host.app.input.IsInputFieldFocused());
  window.Press(Qt::Key_C, Qt::ControlModifier);
  // The copy holds the log alone; the unsent draft is not part of it.
  EXPECT_EQ(host.app.device.clipboard, "Ann: was");
}

TEST_F(PuzzlePageTest, AfterThePlayerMenuReturnBeginsAMessageAndLettersStayInIt) {
  // Holds each key for 100 ms, which gives the camera frames in which to move if the letters do
  // reach it.
  const auto steers = [&](const QString& _letters) {
    const SceneCamera view = table.scene.camera;
    for (const QChar letter : _letters) {
      QTest::keyPress(&window.Window(), letter.toLatin1());
      RunFor(100ms);
      QTest::keyRelease(&window.Window(), letter.toLatin1());
    }
    window.Settle();
    return table.scene.camera != view;
  };
  OpenChat();
  window.Click("Bob");
  ASSERT_TRUE(window.Shows("Mute for me"));
  window.Press(Qt::Key_Return);
  EXPECT_NE(window.Focused(), "Write a message") << "The open menu holds the keyboard";
  window.Press(Qt::Key_Escape);
  ASSERT_FALSE(window.Shows("Mute for me"));

  window.Press(Qt::Key_Return);
  EXPECT_FALSE(window.Shows("Mute for me")) << "The tag did not keep the keyboard";
  EXPECT_EQ(window.Focused(), "Write a message");
  EXPECT_FALSE(steers("wasd"));
  EXPECT_EQ(window.Find("Write a message")->property("text"), "wasd");

  // However the keyboard reaches the chat while the menu is open, it stays there when it closes.
  window.Click(QPoint(640, 360));
  window.Click("Bob");
  ASSERT_TRUE(window.Shows("Mute for me"));
  // Focus is forced because a click on the field would close the menu on its own; here the menu
  // has to close afterwards.
  window.Find("Write a message")->forceActiveFocus();
  host.GetPlay().ctxtMenu.Deactivate();
  window.Settle();
  EXPECT_EQ(window.Focused(), "Write a message");
}

TEST_F(PuzzlePageTest, WheelAndArrowKeysZoomOnlyWhenNoControlUsesThem) {
  // Any change of distance counts, in either direction. The exact comparison is meant: an input
  // that is used elsewhere must leave the value untouched.
  const auto zooms = [&](const std::function<void()>& _action) {
    const float before = table.jigsaw.camera.ZoomDistance();
    _action();
    window.Settle();
    return table.jigsaw.camera.ZoomDistance() != before;
  };
  const auto keyZooms = [&](Qt::Key _key) {
    return zooms([&] {
      QTest::keyPress(&window.Window(), _key);
      RunFor(100ms);
      QTest::keyRelease(&window.Window(), _key);
    });
  };
  const auto wheelZooms = [&](QPointF _point) {
    return zooms([&] {
      // One notch of a wheel, sent straight to the window at the given point, with the position
      // serving as both the local and the global one.
      QWheelEvent notch(_point, _point, {}, {0, QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(&window.Window(), &notch);
    });
  };

  OpenChat();
  GuestSays("Hello");
  EXPECT_TRUE(wheelZooms({640, 360}));
  EXPECT_TRUE(keyZooms(Qt::Key_Up));
  // The same notch over a line of the chat belongs to the log.
  EXPECT_FALSE(wheelZooms(Bounds("Bob: Hello").center()));
  window.Click("Write a message");
  EXPECT_FALSE(keyZooms(Qt::Key_Up));
  window.Click("Chat");

  window.Click("Graphics quality");
  window.Click("Auto");
  EXPECT_FALSE(wheelZooms(Bounds("No DoF").center()));
  EXPECT_FALSE(keyZooms(Qt::Key_Down));
  window.Press(Qt::Key_Return);
  EXPECT_FALSE(keyZooms(Qt::Key_Down)) << "The closed list steps on as well";
  // One Down in the open list and another after Return has closed it bring the choice to 2.
  EXPECT_EQ(table.qualityMenu.property("choice"), 2);

  window.Click("Close");
  EXPECT_TRUE(keyZooms(Qt::Key_Down));
  // With the panel closed the key zooms and no longer steps the list, so the choice stays where it
  // was.
  EXPECT_EQ(table.qualityMenu.property("choice"), 2);

  window.Click("Help");
  window.Click("Back");
  EXPECT_TRUE(keyZooms(Qt::Key_Up)) << "A page that is gone scrolls no more";
}

TEST_F(PuzzlePageTest, AMessageIsNotSentWhileAnInputMethodIsComposingIt) {
  // The first text is still being composed and the second is final. An input method delivers both
  // to the object that has the focus, so the field must have it already.
  const auto compose = [&](const QString& _preedit, const QString& _commit) {
    QInputMethodEvent event(_preedit, {});
    event.setCommitString(_commit);
    QCoreApplication::sendEvent(window.Window().focusObject(), &event);
    window.Settle();
  };
  OpenChat();
  window.Press(Qt::Key_Return);
  compose("そら", "");
  compose("", "空");
  compose("です", "");
  // displayText includes the part still being composed: 空 is final by now and です is not.
  EXPECT_EQ(window.Find("Write a message")->property("displayText"), "空です");
  // This Return belongs to the composition, so neither the finished 空 is sent nor the field left.
  window.Press(Qt::Key_Return);
  EXPECT_FALSE(window.Shows("Ann: 空"));
  ASSERT_EQ(window.Focused(), "Write a message");

  compose("", "です");
  window.Press(Qt::Key_Return);
  EXPECT_TRUE(window.Shows("Ann: 空です"));
}

TEST_F(PuzzlePageTest, TheLogFollowsNewMessagesUnlessItIsScrolledBack) {
  OpenChat();
  // The line counts as the last one when it ends less than 20 pixels above the input field,
  // without touching it.
  const auto atEnd = [&](const QString& _line) {
    const double gap = Bounds("Write a message").top() - Bounds(_line).bottom();
    return gap > 0 && gap < 20;
  };
  for (int line = 0; line < 20; ++line) GuestSays(QString::number(line));
  window.Settle();
  EXPECT_TRUE(atEnd("Bob: 19"));

  // Three parents up from the text is the item that scrolls, the one with contentY.
  QQuickItem* log = window.Find("Bob: 0")->parentItem()->parentItem()->parentItem();
  // Scrolled back to the top, the log must stay there when the next message arrives.
  log->setProperty("contentY", 0);
  GuestSays("20");
  window.Settle();
  EXPECT_EQ(log->property("contentY"), 0);
}

TEST_F(PuzzlePageTest, AnEmojiInTheChatIsDrawnInColour) {
  OpenChat();
  GuestSays("\U0001F600\U0001F600\U0001F600");
  window.Settle();
  window.Screenshot("emoji");
  const QImage shot = window.Window().grabWindow();
  // Rounded outwards to whole pixels and clipped to the picture, so that each pixel read below
  // exists.
  const QRect line = Bounds("Bob: \U0001F600\U0001F600\U0001F600").toAlignedRect() & shot.rect();
  ASSERT_FALSE(line.isEmpty());
  // Outline fonts draw these faces in the text's own colour; the colour font draws them yellow.
  int yellow = 0;
  // bottom() and right() of a QRect are the last row and column inside it, hence <=.
  for (int y = line.top(); y <= line.bottom(); ++y) {
    for (int x = line.left(); x <= line.right(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      // Adds 1 for a yellow pixel: (255, 200, 50) counts, while white fails on its blue.
      yellow += pixel.red() > 200 && pixel.green() > 160 && pixel.blue() < 90;
    }
  }
  EXPECT_GT(yellow, 60);
}

TEST_F(PuzzlePageTest, TheChatIsResizedByItsBarWithinWhatTheWindowHasRoomFor) {
  OpenChat();
  const double scale = host.app.GetShell().screen.ScaleFactor();
  const auto dragTo = [&](int _y) {
    // The bar lies just below the input field and moves with the panel, so its place is worked out
    // anew for each drag.
    const QPoint bar(1100, static_cast<int>(Bounds("Write a message").bottom() + 8));
    QTest::mousePress(&window.Window(), Qt::LeftButton, {}, bar);
    QTest::mouseMove(&window.Window(), {bar.x(), _y});
    QTest::mouseRelease(&window.Window(), Qt::LeftButton, {}, {bar.x(), _y});
    window.Settle();
  };
  const LogCapture log;
  dragTo(719);
  EXPECT_TRUE(log.Contains("previousPointerPosition: ("));
  // Dragged to the last row of the window, the panel stops at nine tenths of the height less 40.
  // At a scale of 1 that is (720 - 40) * 0.9 = 612.
  EXPECT_NEAR(table.chatPanel.Height(), (720 / scale - 40) * 0.9, 0.01);
  dragTo(1);
  // Dragged to the top it stops at its least height, which does not depend on the window.
  EXPECT_EQ(table.chatPanel.Height(), 92);
}

TEST_F(PuzzlePageTest, TheTutorialComesBackUntilItHasBeenSeenToItsEnd) {
  const auto comeBack = [&] {
    window.Click("Leave the puzzle");
    host.Resume(instance->id);
    window.Settle();
  };
  // Has to be cleared before the first return, since the tutorial is shown on entering the table.
  host.app.GetShell().account.tutorial_completed = false;
  comeBack();
  ExpectRoomFor({"Next", host.app.Text("Tutorial/tutorial_move_mobile")}, "tutorial");
  window.Click("Next");
  // Two calls with no frame between them act as a double click.
  table.tutorial.OnClick_Advance();
  table.tutorial.OnClick_Advance();
  window.Settle();
  EXPECT_TRUE(window.Shows(host.app.Text("Tutorial/tutorial_rotate_mobile")))
      << "A double click skips nothing";

  comeBack();
  // Leaving early starts the tutorial over, so it takes all five steps and the closing button to
  // finish it.
  for (int step = 0; step < 5; ++step) window.Click("Next");
  window.Click("Let's play");
  comeBack();
  EXPECT_FALSE(window.Shows("Next") || window.Shows("Let's play"));
}

TEST_F(PuzzlePageTest, TheFinishedPanelTakesANoteAndLeavesItsButtonsBehind) {
  table.jigsaw.board.CompletePuzzle();
  // The panel appears only some time after the last piece is in place.
  RunFor(7s);
  ExpectRoomFor({"TEST CARD", "Play it again", "Leave a note"}, "finished");

  window.Click("Leave a note");
  // The form opens with the name field focused, so the name needs no click first.
  window.Type("Ann");
  window.Click("Your note");
  window.Type("Lovely");
  ExpectRoomFor({"Your name", "Your note", "Send"}, "finished-form");
  window.Click("Send");
  EXPECT_EQ(host.app.http.LastValue("puzzle_complete", "comment"), "Lovely");
  EXPECT_TRUE(window.Shows("Thank you!"));

  window.Click("Close");
  // Still there after the form has been sent and closed.
  window.Click("Play it again");
  EXPECT_EQ(host.app.CurrentPage(), PageId::Start);
}

}  // namespace
}  // namespace piecemeal
