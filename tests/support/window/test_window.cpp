/*
 * Drives the real Qt Quick window with synthetic mouse, key and touch events. Items are looked up
 * by accessible name in the visible item tree, and `Reach` turns a name into a point to click or
 * tap. Each action ends in `Settle`, which runs the simulated world for a second, waits in real
 * time until nothing visible is animated, and draws once. The next lookup therefore sees a
 * finished layout.
 */
#include "support/window/test_window.h"

#include <QAccessible>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <map>
#include <ranges>
#include <stdexcept>

#include "shell/view/app_window.h"
#include "support/wait_for.h"

namespace piecemeal {
namespace {

QString NameOf(QQuickItem* _item) {
  const QAccessibleInterface* accessible =
      _item ? QAccessible::queryAccessibleInterface(_item) : nullptr;
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

/// A control wins over the labels that have the same text.
QQuickItem* FindIn(QQuickItem* _item, const QString& _name, bool _control) {
  // A hidden item hides its whole subtree, so the search stops here.
  if (!_item->isVisible()) return nullptr;
  if ((!_control || _item->inherits("QQuickControl") || _item->activeFocusOnTab()) &&
      NameOf(_item) == _name) {
    return _item;
  }
  // Siblings with equal z keep their order in a multimap, and Qt Quick draws the later one on top.
  // Walking it backwards thus meets the frontmost first: for z values 0, 1, 0 the order is second,
  // third, first.
  std::multimap<qreal, QQuickItem*> backToFront;
  for (QQuickItem* child : _item->childItems()) backToFront.emplace(child->z(), child);
  for (const auto& [z, child] : std::views::reverse(backToFront)) {
    if (QQuickItem* found = FindIn(child, _name, _control)) return found;
  }
  return nullptr;
}

/// Whether an animation or a timer that is about to fire belongs to anything visible.
bool IsMoving(const QQuickItem* _item) {
  const auto busy = [](const QObject* _object) {
    const bool atOnce = _object->inherits("QQmlTimer") && _object->property("interval") == 0;
    if (atOnce || _object->inherits("QQuickAbstractAnimation"))
      return _object->property("running").toBool();
    // A Behavior has no running state of its own to ask for; the animation inside it has.
    return _object->inherits("QQuickBehavior") &&
           std::ranges::any_of(_object->children(),
                               [](auto* _part) { return _part->property("running").toBool(); });
  };
  if (std::ranges::any_of(_item->children(), busy)) return true;
  return _item->isVisible() && std::ranges::any_of(_item->childItems(), IsMoving);
}

}  // namespace

TestWindow::TestWindow(World& _world, TestApp& _app, QSize _size)
    : world(_world),
      app(_app),
      touchScreen(QTest::createTouchDevice()),
      window(std::make_unique<AppWindow>(_app.GetShell())) {
  // Connected before the window is shown, so that complaints from the first layout are collected
  // too.
  QObject::connect(qmlEngine(&Window()), &QQmlEngine::warnings,
                   [this](const QList<QQmlError>& _errors) {
                     for (const QQmlError& error : _errors) warnings << error.toString();
                   });
  Window().resize(_size);
  Window().show();
  Window().requestActivate();
  if (!WaitFor([this] { return Window().isExposed() && Window().isActive(); })) {
    throw std::runtime_error("The window does not open.");
  }
  // The size is set again now that the window is open, which also tells the app's device about it
  // and lets everything settle.
  Resize(_size);
}

// Defined here because `AppWindow` is only declared in the header, and the unique_ptr needs the
// complete type to delete it.
TestWindow::~TestWindow() = default;

QQuickWindow& TestWindow::Window() const { return window->Window(); }

void TestWindow::Resize(QSize _size) {
  app.device.screenSize = _size;
  Window().resize(_size);
  Settle();
}

void TestWindow::Settle() {
  world.RunFor(1s, World::SLOW_FRAME);
  // Menus slide and pages scroll in real time, and drawing is what makes the layouts arrange
  // themselves.
  const bool still = WaitFor([this] {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !IsMoving(Window().contentItem());
  });
  if (!still) throw std::runtime_error("The window does not come to rest.");
  // Drawing may arrange the layouts once more, so positions are read only after this.
  Window().grabWindow();
}

QQuickItem* TestWindow::Find(const QString& _name) const {
  // A button and the label inside it often share a name. The first pass accepts only controls and
  // items that take the Tab focus; plain items get their turn when it finds none.
  QQuickItem* control = FindIn(Window().contentItem(), _name, true);
  return control ? control : FindIn(Window().contentItem(), _name, false);
}

QString TestWindow::Focused() const { return NameOf(Window().activeFocusItem()); }

QPoint TestWindow::Reach(const QString& _name) {
  QQuickItem* item = Find(_name);
  if (!item) throw std::runtime_error("Nothing is called '" + _name.toStdString() + "'.");
  // A function rather than a value, because the item may have moved by the time the point is
  // returned.
  const auto middle = [item] { return item->mapToScene(item->boundingRect().center()).toPoint(); };
  if (!QRect({}, Window().size()).contains(middle())) {
    // Taking the focus is what makes a page scroll to the item. The scrolling has to end before
    // the middle is measured again.
    item->forceActiveFocus();
    Settle();
  }
  return middle();
}

void TestWindow::Click(const QString& _name) { Click(Reach(_name)); }

void TestWindow::Click(QPoint _point) {
  QTest::mouseMove(&Window(), _point);
  QTest::mouseClick(&Window(), Qt::LeftButton, {}, _point);
  Settle();
}

void TestWindow::Press(Qt::Key _key, Qt::KeyboardModifiers _modifiers) {
  QTest::keyClick(&Window(), _key, _modifiers);
  Settle();
}

void TestWindow::Type(const QString& _text) {
  // The letter travels as the event's text with no key code, so characters that are on no keyboard
  // can be typed as well.
  for (const QChar letter : _text)
    QTest::sendKeyEvent(QTest::Click, &Window(), Qt::Key_unknown, letter, {});
  Settle();
}

void TestWindow::Touch(const std::vector<Stroke>& _fingers, std::chrono::milliseconds _rest) {
  using Sequence = QTest::QTouchEventSequence;
  // Sends one phase for all fingers in a single event, with each finger the share `_way` along its
  // stroke. A finger going from x = 0 to x = 80 is at 30 when `_way` is 3/8.
  const auto report = [&](Sequence& (Sequence::*_phase)(int, const QPoint&, QWindow*),
                          double _way) {
    Sequence event = QTest::touchEvent(&Window(), touchScreen.get(), false);
    int id = 0;
    for (const Stroke& finger : _fingers) {
      (event.*_phase)(id++, finger.from + (finger.to - finger.from) * _way, &Window());
    }
    event.commit();
    // The window hands moves to its items only as it draws.
    Window().grabWindow();
    world.RunFrame();
  };

  // A double, so that `step / STEPS` is not an integer division, which would give 0 until the last
  // step.
  constexpr double STEPS = 8;
  report(&Sequence::press, 0);
  world.RunFor(_rest);
  // Fingers that stay in place send no moves, which keeps a tap a tap.
  if (std::ranges::any_of(_fingers, [](const Stroke& _one) { return _one.from != _one.to; })) {
    for (int step = 1; step <= STEPS; ++step) report(&Sequence::move, step / STEPS);
    // Fingers that come to a stop first throw nothing.
    world.RunFor(1s);
  }
  report(&Sequence::release, 1);
  Settle();
}

void TestWindow::Tap(const QString& _name) { Touch({{Reach(_name)}}); }

void TestWindow::Screenshot(const QString& _name) {
  const QString folder = qEnvironmentVariable("PIECEMEAL_SCREENSHOTS");
  if (folder.isEmpty()) return;
  // The width in the file name keeps sizes apart: "menu" gives menu-1280.png in a wide window and
  // menu-360.png in a narrow one.
  Window().grabWindow().save(QString("%1/%2-%3.png").arg(folder, _name).arg(Window().width()));
}

}  // namespace piecemeal
