/*
 * Sends clicks, keys, touches and wheel turns through a real Qt window on a launched app, then
 * checks what the window shows, which page is open and what the shell and its Input hold. The
 * shared fixture launches the app, opens the window on it and fails a test whose window gave
 * warnings. Simulated frames must run between an input and the check of its effect, which is what
 * RunFor, RunFrame and Settle are called for. The Terms test adds a QML engine of its own, and the
 * ClickResponder test needs only a clock and a device.
 */
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gmock/gmock.h>

#include "shell/click_responder.h"
#include "shell/frame_rate.h"
#include "shell/language.h"
#include "shell/navigator.h"
#include "shell/notification.h"
#include "shell/progress_overlay.h"
#include "shell/requestor.h"
#include "shell/state/service_info.h"
#include "shell/view/terms.h"
#include "support/wait_for.h"
#include "support/window/test_window.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct TheWindow : testing::Test, World {
  // This runs before the members are destroyed, so the window can still be asked.
  void TearDown() override { EXPECT_THAT(window.Warnings(), IsEmpty()); }

  // The address goes into the settings before Launch receives the device, so the app starts with
  // it.
  TestApp& AddDeviceWithArtists() {
    TestApp& device = AddDevice("Ann");
    device.settings.artistUrl = "https://example.org/artists";
    return device;
  }

  // The order of these members matters: the shell comes from the launched app and the window is
  // built on that app. Destruction runs the other way, so the window goes before the references it
  // was built with.
  TestApp& app = Launch(AddDeviceWithArtists());
  Shell& shell = app.GetShell();
  TestWindow window{*this, app};
};

TEST_F(TheWindow, TheMenuLeadsToTheShellsPagesInEveryShapeOfWindow) {
  const std::pair<QString, QString> stops[] = {{"Help", "Moving pieces"},
                                               {"About", app.Text("About Page/heading")},
                                               {"Contact", "Write to the developers"}};
  for (const QSize size :
       {TestWindow::NARROW, TestWindow::WIDE, QSize(640, 360), QSize(2560, 1440)}) {
    window.Resize(size);
    for (const auto& [entry, content] : stops) {
      // The menu is opened anew for each entry, so each stop starts from the page that the
      // previous one led to.
      window.Click("Menu");
      window.Click(entry);
      EXPECT_TRUE(window.Shows(content)) << content.toStdString() << " at " << size.width();
      window.Screenshot(entry.toLower());
    }
  }
}

TEST_F(TheWindow, TheContactLinksOpenWhatIsSetUpAndSayWhenNothingIs) {
  shell.service.contact_url.clear();
  app.GoTo(PageId::AboutUs);
  window.Resize(TestWindow::NARROW);
  window.Click("Contact");
  window.Click("Write to the developers");
  EXPECT_TRUE(window.Shows(app.Text("Contact Page/no_address")));
  // The message has to be closed first, since an open dialog keeps clicks from the page behind it.
  window.Click("OK");
  // The address changes while the page is open, so the next click must read it afresh.
  shell.service.contact_url = "mailto:team@example.org";
  window.Click("Write to the developers");
  window.Click("Visit the artists");
  // The list is exact, so it also proves that the first click, made without an address, opened
  // nothing.
  EXPECT_THAT(app.device.openedUrls,
              ElementsAre("mailto:team@example.org", "https://example.org/artists"));
}

TEST_F(TheWindow, TheDialogShowsItsTextAsWrittenAndHoldsPointerAndKeyboard) {
  app.GoTo(PageId::ContactUs);
  window.Settle();
  // Puts the focus on some control of the page, so that there is a place for it to return to when
  // the dialog closes.
  window.Press(Qt::Key_Tab);
  const QString before = window.Focused();

  // Read as rich text, this would lose its tags and show a bold word. The dialog must show the
  // characters themselves.
  const QString text = "<unknown> asks: <b>really?</b>";
  shell.requestor.Confirm(0, 0, nullptr, text);
  window.Settle();
  ASSERT_TRUE(window.Shows(text));
  EXPECT_EQ(window.Find(text)->property("textFormat").toInt(), Qt::PlainText);
  // Neither a click on a control behind the dialog nor Escape may change the page or close the
  // dialog; the Tab walk below still finds its buttons.
  window.Click("Settings");
  window.Press(Qt::Key_Escape);
  EXPECT_EQ(app.CurrentPage(), PageId::ContactUs);

  // The walk goes round within the dialog: the fourth Tab comes back to No and does not reach the
  // page.
  for (const char* expected : {"No", "Details", "Yes", "No"}) {
    window.Press(Qt::Key_Tab);
    EXPECT_EQ(window.Focused(), expected);
  }
  // Backwards from No, the same ring gives Yes, Details and No again. Both walks end on No, so
  // Return presses that button.
  for (const char* expected : {"Yes", "Details", "No"}) {
    window.Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window.Focused(), expected);
  }
  window.Press(Qt::Key_Return);
  EXPECT_FALSE(window.Shows(text));
  EXPECT_EQ(window.Focused(), before);
}

TEST_F(TheWindow, ADialogKeepsTheKeyboardWhenThePageChangesBehindIt) {
  shell.requestor.ShowMessage("Hello");
  window.Settle();
  app.GoTo(PageId::Help);
  window.Settle();
  EXPECT_EQ(window.Focused(), "OK");
  window.Press(Qt::Key_Return);
  // With the dialog gone, Tab must reach a control of Help, the page that came in behind it, and
  // not one of the page that was open before.
  window.Press(Qt::Key_Tab);
  EXPECT_EQ(window.Focused(), "Write to the developers");
}

TEST_F(TheWindow, ASymbolExplainsItselfWhenThePointerRestsOnIt) {
  const QQuickItem* button = window.Find("Change your name");
  QTest::mouseMove(&window.Window(), button->mapToScene(button->boundingRect().center()).toPoint());
  // The explanation need not open at once, so the test waits for it. QQuickPopup is not a public
  // Qt class, hence the search by class name and by the opened property among everything below the
  // button.
  EXPECT_TRUE(WaitFor([button] {
    return std::ranges::any_of(button->findChildren<QObject*>(), [](const QObject* _part) {
      return _part->inherits("QQuickPopup") && _part->property("opened").toBool();
    });
  }));
}

TEST_F(TheWindow, TheBannerLeadsToItsPage) {
  shell.notification.ShowNotification("Read this", PageId::Help);
  window.Settle();
  window.Click("Read this");
  EXPECT_EQ(app.CurrentPage(), PageId::Help);
}

TEST_F(TheWindow, TheLoadingPageAndTheSpinnerSayHowThingsStand) {
  app.GoTo(PageId::Loading);
  window.Settle();
  EXPECT_TRUE(window.Shows(app.Text("General/setting_the_table")));
  window.Screenshot("loading");

  shell.progressOverlay.DisplayProgress(0);
  window.Settle();
  std::vector<qreal> dots;
  // The spinner may have other children, so only its rectangles count. The first of the eight dots
  // is fully lit, and the three before it, counting round the ring, fade through 0.75, 0.5 and
  // 0.25.
  for (const QQuickItem* dot : window.Find("Please wait")->childItems()) {
    if (dot->inherits("QQuickRectangle")) dots.push_back(dot->opacity());
  }
  EXPECT_THAT(dots, ElementsAre(1, 0, 0, 0, 0, 0.25, 0.5, 0.75));
}

TEST_F(TheWindow, InputHearsOfEverythingAndKnowsWhatIsAimedAtAControl) {
  Input& input = app.input;
  QQuickWindow* target = &window.Window();
  QTest::mousePress(target, Qt::RightButton, {}, {100, 700});
  QTest::keyPress(target, Qt::Key_W);
  RunFor(200ms);
  // Qt counts y from the top edge and Input from the bottom one. In a window 720 high, 700 becomes
  // 20, and the touches at 220 below become 500.
  EXPECT_EQ(input.PointerPosition(), glm::vec2(100, 20));
  EXPECT_TRUE(input.Held(MouseButton::Right) && input.Held(Key::W) && input.IsPointerOverUI());
  QTest::mouseRelease(target, Qt::RightButton, {}, {100, 700});

  window.Click("Join code");
  EXPECT_TRUE(input.IsInputFieldFocused());

  // With the page out of the way there is only the table.
  shell.navigator.GetPageObject(PageId::Home)->SetActive(false);
  // One click on the bare table has two effects to check: the pointer is no longer over the
  // interface, and the join code field loses the focus.
  window.Click(QPoint(600, 400));
  EXPECT_FALSE(input.IsPointerOverUI());
  EXPECT_FALSE(input.IsInputFieldFocused());

  QPointingDevice* screen = QTest::createTouchDevice();
  // The sequence sends its event when the temporary is destroyed at the end of the statement, so
  // both fingers go down together.
  QTest::touchEvent(target, screen).press(1, {300, 220}).press(2, {400, 220});
  RunFor(200ms);
  ASSERT_EQ(input.Touches().size(), 2U);
  EXPECT_EQ(input.Touches()[0].position, glm::vec2(300, 500));
  // A touch must not pass for the left mouse button as well, or one finger would act twice.
  EXPECT_FALSE(input.Touches()[0].overUI || input.Held(MouseButton::Left));
  QTest::touchEvent(target, screen).release(1, {300, 220}).release(2, {400, 220});
  RunFor(200ms);
  EXPECT_THAT(input.Touches(), IsEmpty());
  delete screen;
}

TEST_F(TheWindow, ScrollingSidewaysIsActivityToo) {
  // Sixteen simulated seconds without input bring the frame rate down, which the next line makes a
  // condition for the rest.
  RunFor(16s, SLOW_FRAME);
  ASSERT_EQ(shell.frameRate.target, FrameRate::INACTIVE_TARGET_FRAMERATE);
  const QPointF point(600, 400);
  // The turn is wholly horizontal: one step in x and 0 in y. Code that looked at y alone would
  // miss it.
  QWheelEvent wheel(point, window.Window().mapToGlobal(point), {},
                    {QWheelEvent::DefaultDeltasPerStep, 0}, Qt::NoButton, {}, Qt::NoScrollPhase,
                    false);
  QCoreApplication::sendEvent(&window.Window(), &wheel);
  RunFrame();
  EXPECT_EQ(shell.frameRate.target, FrameRate::ACTIVE_TARGET_FRAMERATE);
}

TEST_F(TheWindow, ABindingWithATermFollowsTheLanguage) {
  struct Parrot : DesktopLocalization {
    QString Translate(const QString&) const override { return text; }
    QString text = "Hello, {[name]}";
  } parrot;
  QQmlEngine engine;
  engine.addImportPath("qrc:/");
  new Terms(parrot, shell.language, engine);
  QQmlComponent layout(&engine);
  // In a JavaScript replacement string, $& stands for the matched text, so a plain replace would
  // put {[name]} back. The term has to be filled in literally.
  layout.setData(R"(import QtQml; import Piecemeal.Shell
                    QtObject { objectName: Terms.fill("any", "name", "$&") })",
                 {});
  const std::unique_ptr<QObject> label(layout.create());
  ASSERT_TRUE(label) << layout.errorString().toStdString();
  EXPECT_EQ(label->objectName(), "Hello, $&");

  parrot.text = "Salut, {[name]}";
  // The new text alone tells the binding nothing; the signal is what makes it evaluate again.
  emit shell.language.languageChanged();
  EXPECT_EQ(label->objectName(), "Salut, $&");
}

TEST(ClickResponder, TellsTapsAndDoubleTapsFromHoldsAndDrags) {
  struct Ear : ClickResponderListener {
    void ClickHandler(QPointF) override { heard = "click"; }
    void DoubleClickHandler(QPointF) override { heard = "double"; }
    std::string heard;
  } ear;
  FrameClock clock;
  FakeDevice device;
  // The size is set before the responder is built on this device. In the table a move of 9 still
  // counts as a click.
  device.screenSize = {1000, 700};
  ClickResponder responder(clock, device);
  responder.SetListener(&ear);

  const struct {
    double pause, held, moved;
    const char* heard;
  } presses[] = {{0, 0.1, 9, "click"},   {0.3, 0.2, 0, "double"}, {0.1, 0.1, 0, "double"},
                 {0.6, 0.1, 0, "click"}, {1, 0.5, 0, ""},         {0, 0.1, 10, ""},
                 {0, 0.1, 0, "click"}};
  // The clock runs on from row to row, so each press is judged against the ones before. The first
  // ends at 0.1 s, and the second, from 0.4 to 0.6 s, makes a double. The third, ending at 0.8 s,
  // is a double again, while a pause of 0.6 s makes the fourth a single click.
  for (const auto& [pause, held, moved, heard] : presses) {
    ear.heard.clear();
    clock.Advance(pause);
    responder.OnPointerDown({50, 50});
    clock.Advance(held);
    responder.OnPointerUp({50 + moved, 50});
    EXPECT_EQ(ear.heard, heard) << "at " << clock.UnscaledTime();
  }
}

}  // namespace
}  // namespace piecemeal
