/*
 * Sets up a private X screen, window manager, session bus and screen reader, then plays the person
 * at it: input goes through xdotool, and pictures are read from the file in which Xvfb keeps its
 * screen. The parts start in a fixed order, because each passes on an address or must be ready
 * before the next. What they report is added to the variables, which later programs and the app
 * receive.
 */
#include "e2e/driver/desktop.h"

#include <QDBusMessage>

namespace piecemeal::e2e {
namespace {

/// Starts the accessibility bus of a session, as the first screen reader to ask for it would.
QString AccessibilityBus(const QString& _sessionBus) {
  const QDBusMessage question =
      QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
  const QDBusMessage answer =
      QDBusConnection::connectToBus(_sessionBus, _sessionBus)
          .call(question, QDBus::Block, std::chrono::milliseconds(PATIENCE).count());
  // The address served as the connection's name too; the named connection was needed for this one
  // question.
  QDBusConnection::disconnectFromBus(_sessionBus);
  // An error reply without a usable address gives an empty string here.
  return answer.arguments().value(0).toString();
}

// The enum's values are X button numbers, in which the wheel counts as buttons 4 and 5.
QString Number(Button _button) { return QString::number(static_cast<int>(_button)); }

QStringList MoveTo(QPoint _point) {
  return {"mousemove", QString::number(_point.x()), QString::number(_point.y())};
}

}  // namespace

Desktop::Desktop(const QDir& _home) : home(_home) {
  // XDG_RUNTIME_DIR, which points here, is required to be accessible to its owner alone.
  QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Without the XDG variables programs fall back to folders below HOME, so they stay inside this
  // one. With no Wayland display and the xcb platform, Qt uses the X screen started below.
  variables = {{"HOME", home.path()},      {"XDG_RUNTIME_DIR", home.path()},
               {"XDG_CACHE_HOME", ""},     {"XDG_CONFIG_HOME", ""},
               {"XDG_DATA_HOME", ""},      {"WAYLAND_DISPLAY", ""},
               {"AT_SPI_BUS_ADDRESS", ""}, {"LC_ALL", "C.UTF-8"},
               {"LANGUAGE", ""},           {"QT_QPA_PLATFORM", "xcb"},
               {"QT_QUICK_BACKEND", ""},   {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
  const QString log = home.filePath("desktop.log");

  const QString size = QString("%1x%2x24").arg(SCREEN.width()).arg(SCREEN.height());
  // Xvfb picks a free display number and writes it to descriptor 1 once it is ready, so reading
  // the line both waits and yields the number. The -fbdir option places the file that Screenshot
  // reads.
  screen.emplace(QStringList{"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-nocursor",
                             "-screen", "0", size, "-fbdir", home.path()},
                 variables, log);
  variables["DISPLAY"] = ':' + screen->ReadLine();

  // Openbox runs the startup command when it is up; the line it prints is the signal to go on.
  windowManager.emplace(QStringList{"openbox", "--sm-disable", "--startup", "echo ready"},
                        variables, log);
  windowManager->ReadLine();

  sessionBus.emplace(QStringList{"dbus-daemon", "--session", "--nofork", "--print-address",
                                 "--address=unix:path=" + home.filePath("bus")},
                     variables, log);
  variables["DBUS_SESSION_BUS_ADDRESS"] = sessionBus->ReadLine();
  reader.emplace(AccessibilityBus(variables["DBUS_SESSION_BUS_ADDRESS"]));
}

void Desktop::MovePointer(QPoint _point) const { Xdotool(MoveTo(_point)); }

void Desktop::BeginDrag(QPoint _from, QPoint _to) const {
  // One xdotool command performs the steps in sequence, and the second move happens with the
  // button held down.
  Xdotool(MoveTo(_from) << "mousedown" << Number(Button::Left) << MoveTo(_to));
}

void Desktop::EndDrag() const { Xdotool({"mouseup", Number(Button::Left)}); }

void Desktop::Click(Button _button, int _times) const {
  Xdotool({"click", "--delay", "20", "--repeat", QString::number(_times), Number(_button)});
}

// The two dashes end the options, so a text that starts with a dash is still typed.
void Desktop::Type(const QString& _text) const { Xdotool({"type", "--", _text}); }

void Desktop::PressKey(const QString& _key) const { Xdotool({"key", _key}); }

QImage Desktop::Screenshot() const {
  // Xvfb keeps the screen in this file, as a window dump: the pixels are at its end.
  QFile dump(home.filePath("Xvfb_screen0"));
  // Four bytes a pixel: 1024 x 640 x 4 = 2,621,440 bytes, counted back from the end of the file,
  // so the length of its header does not matter.
  QImage shot(SCREEN, QImage::Format_RGB32);
  if (!dump.open(QIODevice::ReadOnly) || !dump.seek(dump.size() - shot.sizeInBytes())) {
    throw Stuck("Could not read " + dump.fileName());
  }
  dump.read(reinterpret_cast<char*>(shot.bits()), shot.sizeInBytes());
  return shot;
}

void Desktop::Xdotool(const QStringList& _arguments) const {
  // Returns after xdotool has ended, so inputs keep the order of the calls; a failure throws
  // Stuck.
  ChildProcess::Run(QStringList("xdotool") + _arguments, variables);
}

}  // namespace piecemeal::e2e
