#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tcp.h"

namespace piecemeal {

class Clock;

/// One app's way to the game server: a real socket that a test can watch, slow down and cut.
class SteeredLink : public Tcp {
 public:
  explicit SteeredLink(const Clock& _clock) : clock(_clock) {}

  std::unique_ptr<TcpConnection> Connect(const QString& _address, int _port) override;

  /// Nothing gets through until `Restore`, and neither end is told: the cable is pulled.
  void Cut() { cut = true; }
  /// The connection ends at once, and new ones are refused until `Restore`.
  void Break();
  void Restore() { cut = broken = false; }
  /// Simulated seconds that commands, and events, spend on their way. Their order is kept.
  void SetDelay(double _seconds) { delay = _seconds; }
  /// Hands the app an event as if from the server.
  void Inject(std::string_view _event);
  /// The same for any bytes, without framing. They are lost while there is no connection.
  void InjectBytes(std::string_view _bytes);

  /// The commands that the app has written, or the events that it has been handed, which hold that
  /// text, oldest first. An envelope holds its event escaped, so look for a bare word.
  std::vector<std::string> Sent(std::string_view _text = {}) const;
  std::vector<std::string> Received(std::string_view _text = {}) const;

  // For `World`.
  /// Passes on the commands that are due, and says whether the server has been given any news.
  bool Flush();
  /// Returns when the server has dealt with all that this link gave it, and all that the server had
  /// for this link has come.
  void RoundTrip();

 private:
  class Connection;

  const Clock& clock;
  Connection* connection = nullptr;
  bool cut = false;
  bool broken = false;
  double delay = 0;
  bool serverHasNews = false;
  std::vector<std::string> sent;
  std::vector<std::string> received;
};

}  // namespace piecemeal
