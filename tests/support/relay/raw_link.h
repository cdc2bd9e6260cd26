#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace piecemeal {

/// A plain blocking socket to a game server on loopback, for saying what no app would.
class RawLink {
 public:
  /// Throws when nobody listens.
  explicit RawLink(int _port);
  RawLink(const RawLink&) = delete;
  ~RawLink();

  /// False when the link has ended.
  bool Write(std::string_view _bytes) const;
  bool Send(std::string_view _command) const;
  /// The handshake, without waiting for its answer.
  void SendConnect(int _userID, std::string_view _clientID) const;
  /// The handshake and its answer.
  bool Connect(int _userID, std::string_view _clientID);
  /// These return the answer.
  std::string JoinGame(int _gameID);
  /// Without waiting for the answer.
  void SendJoinGame(int _gameID) const;
  std::string JoinGroup(int _groupID);

  /// Waits for the next event. Nothing once the server has closed the link; throws after a minute.
  std::optional<std::string> Next();
  /// The events that arrive ahead of the answer to a ping, or until the link ends. So everything
  /// sent on this link before has been handled, and all that was meant for it by then is here.
  std::vector<std::string> Drain();
  /// Reads once, and returns the complete events. For a caller that watches `Descriptor`.
  std::vector<std::string> ReadAvailable();

  int Descriptor() const { return descriptor; }

 private:
  bool Fill();
  std::optional<std::string> TakeEvent();

  int descriptor;
  std::string buffer;
};

enum class To { GAME, GROUP, USER };

/// A relay envelope. `_options` is inserted as it is, such as `"must_be_member":1,`.
std::string Wrap(To _to, int _recipientID, std::string_view _event, std::string_view _options = "");

}  // namespace piecemeal
