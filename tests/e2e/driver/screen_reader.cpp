/*
 * Walks the accessibility tree from the registry down, one level at a time, and collects the named
 * objects that are showing. Making an `Inquiry` sends its questions without waiting, and reading
 * an answer blocks until that reply is in. `Read` therefore has the questions of a whole level
 * under way before it waits for the first of that level's answers.
 */
#include "e2e/driver/screen_reader.h"

#include <QDBusArgument>
#include <QDBusPendingCall>

#include "e2e/driver/child_process.h"

namespace piecemeal::e2e {
namespace {

// Names and numbers of the AT-SPI protocol.
constexpr auto REGISTRY = "org.a11y.atspi.Registry";
constexpr auto ROOT = "/org/a11y/atspi/accessible/root";
constexpr auto ACCESSIBLE = "org.a11y.atspi.Accessible";
constexpr auto COMPONENT = "org.a11y.atspi.Component";
constexpr auto PROPERTIES = "org.freedesktop.DBus.Properties";
constexpr uint SCREEN_COORDINATES = 0;
constexpr uint CHECKED = 1U << 4U;
constexpr uint SHOWING = 1U << 25U;

/// The questions about one object, all sent at once. An app answers between its frames, so asking
/// one thing at a time would take a frame for each.
class Inquiry {
 public:
  Inquiry(const QDBusConnection& _bus, QString _service, QString _path)
      : bus(_bus), service(std::move(_service)), path(std::move(_path)) {}

  bool IsRoot() const { return path == ROOT; }
  // The states come as a list of 32-bit words, and both flags used here lie in the first. With no
  // answer the word is 0, so a vanished object counts as not showing.
  bool Has(uint _flag) const {
    return (qdbus_cast<QList<uint>>(Answer(state)).value(0) & _flag) != 0;
  }

  Control Describe() const {
    return {.name = Answer(name).value<QDBusVariant>().variant().toString(),
            .role = Answer(role).toString(),
            .bounds = qdbus_cast<QRect>(Answer(extents)),
            .checked = Has(CHECKED)};
  }

  // Each reference is a pair of service and path, since a child may live in another process than
  // its parent. Adding it to `_inquiries` already sends its questions.
  void AskChildren(std::vector<Inquiry>& _inquiries) const {
    const QVariant references = Answer(children);
    if (!references.isValid()) return;
    const auto list = references.value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
      QString childService;
      QDBusObjectPath childPath;
      list.beginStructure();
      list >> childService >> childPath;
      list.endStructure();
      _inquiries.emplace_back(bus, childService, childPath.path());
    }
    list.endArray();
  }

 private:
  QDBusPendingCall Ask(const char* _interface, const char* _method,
                       const QVariantList& _arguments = {}) const {
    QDBusMessage question = QDBusMessage::createMethodCall(service, path, _interface, _method);
    question.setArguments(_arguments);
    return bus.asyncCall(question, std::chrono::milliseconds(PATIENCE).count());
  }

  /// Nothing when the object has gone since it was listed.
  static QVariant Answer(QDBusPendingCall _call) {
    _call.waitForFinished();
    return _call.isError() ? QVariant() : _call.reply().arguments().value(0);
  }

  // These three must stay above the calls: members are initialised in the order of declaration,
  // and each `Ask` below uses them.
  QDBusConnection bus;
  QString service;
  QString path;
  QDBusPendingCall state = Ask(ACCESSIBLE, "GetState");
  QDBusPendingCall name = Ask(PROPERTIES, "Get", {ACCESSIBLE, "Name"});
  QDBusPendingCall role = Ask(ACCESSIBLE, "GetRoleName");
  QDBusPendingCall extents = Ask(COMPONENT, "GetExtents", {SCREEN_COORDINATES});
  QDBusPendingCall children = Ask(ACCESSIBLE, "GetChildren");
};

}  // namespace

// The address doubles as the connection's name, by which the destructor closes it.
ScreenReader::ScreenReader(const QString& _busAddress)
    : bus(QDBusConnection::connectToBus(_busAddress, _busAddress)) {
  if (!bus.isConnected()) throw Stuck("No accessibility bus: " + bus.lastError().message());
}

ScreenReader::~ScreenReader() { QDBusConnection::disconnectFromBus(bus.name()); }

std::vector<Control> ScreenReader::Read() const {
  std::vector<Control> found;
  std::vector<Inquiry> level{{bus, REGISTRY, ROOT}};
  while (!level.empty()) {
    std::vector<Inquiry> below;
    for (const Inquiry& inquiry : level) {
      // Roots are neither tested nor listed, only asked for their children.
      if (!inquiry.IsRoot()) {
        // Skips everything below a hidden object too, as its children are never asked for.
        if (!inquiry.Has(SHOWING)) continue;
        if (Control control = inquiry.Describe(); !control.name.isEmpty()) found.push_back(control);
      }
      inquiry.AskChildren(below);
    }
    level = std::move(below);
  }
  return found;
}

}  // namespace piecemeal::e2e
