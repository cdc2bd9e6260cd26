#pragma once

#include "base/task.h"
#include "shell/quit_on_answer.h"
#include "shell/shell.h"

namespace piecemeal {

class Json;
struct Reply;

/// Asks the web service for everything that the app shows, fills the shared state from the answer
/// and starts the game link. It runs at start-up, after a change of account, and once a day.
class ConnectTask {
 public:
  static constexpr double RETRY_DELAY = 10;
  static constexpr double REFRESH_CONNECTION_PERIOD = 86400;

  explicit ConnectTask(Shell& _shell);

  /// Takes the place of a run that is still going. It ends only with a good reply, or with the
  /// news that this app is too old.
  TaskHandle Connect();
  /// For when a catalogue page is shown: connects anew if the last time was a day ago, or if the
  /// game server no longer knows this device as this user.
  void RefreshConnection();

  /// Whether any run has succeeded.
  bool HasConnected() const { return prevConnectTime.has_value(); }

 private:
  Task Connect_Coroutine();
  /// The term that says what is wrong with the reply, or null.
  const char* FindTrouble(const Reply& _reply) const;
  void ReadReply(const Json& _reply);
  void Announce(const Json& _reply);

  Shell& shell;
  QuitOnAnswer quit;
  std::optional<double> prevConnectTime;
  TaskHandle running;
  TaskScope tasks;
};

}  // namespace piecemeal
