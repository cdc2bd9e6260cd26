/*
 * Runs a server on a temporary data folder and gives tests a way in beside the network. Settings
 * are adjusted before the first start, and the ports that were actually bound are written back
 * into them, so that a restart finds the same ones. The operator's commands work on the data
 * folder, whereas Announce goes to the running server and needs one. Mail is read back from the
 * outbox folder.
 */
#include "support/server/test_server.h"

#include <QPainter>
#include <set>

#include "base/atomic_file.h"
#include "platform/pictures.h"
#include "server/server.h"

namespace piecemeal {

QImage TestPicture(QSize _size) {
  QImage picture(_size, QImage::Format_RGB32);
  QLinearGradient rainbow(0, 0, _size.width(), 0);
  rainbow.setStops({{0, Qt::red}, {0.33, Qt::yellow}, {0.66, Qt::green}, {1, Qt::blue}});
  QLinearGradient shade(0, 0, 0, _size.height());
  shade.setStops({{0, QColor(255, 255, 255, 150)}, {1, QColor(0, 0, 0, 150)}});
  QPainter painter(&picture);
  painter.fillRect(picture.rect(), rainbow);
  painter.fillRect(picture.rect(), shade);
  painter.setPen(QPen(Qt::white, 3));
  const QPoint centre = picture.rect().center();
  // At least 1, or the loop below would never advance for a picture narrower than 12 pixels. A
  // width of 600 gives rings of radius 50, 100 and so on up to 550.
  const int step = std::max(1, _size.width() / 12);
  for (int radius = step; radius < _size.width(); radius += step) {
    painter.drawEllipse(centre, radius, radius);
  }
  return picture;
}

TestServer::TestServer(const Clock& _clock,
                       const std::function<void(server::ServerSettings&)>& _adjust)
    : clock(_clock),
      settings{.dataFolder = folder.Path(),
               .httpPort = 0,
               .gamePort = 0,
               .voicePort = 0,
               .rateLimits = false},
      commands(folder.Path(), _clock) {
  if (_adjust) _adjust(settings);
  Start();
}

// Defined here, where server::Server is a complete type, as the unique_ptr needs to delete it.
TestServer::~TestServer() = default;

std::string TestServer::BaseUrl() const {
  const std::string scheme = settings.tlsCertificate.empty() ? "http" : "https";
  return scheme + "://127.0.0.1:" + std::to_string(HttpPort()) + "/";
}

void TestServer::Stop() { running.reset(); }

void TestServer::Start() {
  // Call Stop before starting again: the new server is built before the assignment lets go of the
  // old one, which would still hold the ports.
  running = std::make_unique<server::Server>(settings, clock);
  settings.httpPort = running->HttpPort();
  settings.gamePort = running->GamePort();
  settings.voicePort = running->VoicePort();
}

int TestServer::AddPuzzle(const std::string& _title, QSize _size) {
  constexpr int QUALITY = 90;
  return commands.AddPuzzle({.title = _title, .artist = "Ada Tester"},
                            EncodeJpeg(TestPicture(_size), QUALITY));
}

void TestServer::Announce(const std::string& _message) { running->Game().Announce(_message); }

std::vector<std::string> TestServer::Outbox() const {
  // With an error code, a folder that does not exist yet gives an empty listing instead of an
  // exception.
  std::error_code noOutboxYet;
  const std::filesystem::directory_iterator listing(server::Mailer::OutboxOf(DataFolder()),
                                                    noOutboxYet);
  std::vector<std::string> mails;
  // A directory is listed in no particular order; the set sorts by path, so the order of the mails
  // is that of their file names.
  for (const auto& file : std::set<std::filesystem::path>(begin(listing), end(listing))) {
    if (file.extension() == ".eml") mails.push_back(ReadWholeFile(file).value());
  }
  return mails;
}

std::string TestServer::LastMailed(const std::string& _label) const {
  const std::vector<std::string> mails = Outbox();
  // The leading line break keeps a label from matching in the middle of a line. With "To", the
  // line "To: ann" yields "ann", cut off before its carriage return.
  const std::string start = "\n" + _label + ": ";
  const std::size_t at = mails.empty() ? std::string::npos : mails.back().find(start);
  if (at == std::string::npos) return {};
  const std::string rest = mails.back().substr(at + start.size());
  return rest.substr(0, rest.find('\r'));
}

}  // namespace piecemeal
