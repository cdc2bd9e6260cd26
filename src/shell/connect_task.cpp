/*
 * Runs one coroutine that asks for the connect reply until it gets one that it can use, then
 * spreads the answer over the shared state and tells the rest of the app. A reply passes the
 * version check and `FindTrouble` before `ReadReply` stores it, and `Announce` comes last, so the
 * signals of success go out when the state is filled. A failed attempt shows its reason on the
 * loading page and waits before the next. The time of the last success is what `RefreshConnection`
 * goes by.
 */
#include "shell/connect_task.h"

#include "base/log.h"
#include "link/network.h"
#include "link/web_service.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "records/decoders.h"
#include "records/registry.h"
#include "shell/loading_page.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/state/account.h"
#include "shell/state/friend_list.h"
#include "shell/state/invitation_inbox.h"
#include "shell/state/server_time.h"
#include "shell/state/service_info.h"

namespace piecemeal {

namespace {

/// Long enough for the first thumbnails, whose versions are then saved too.
constexpr double PREFERENCES_SAVE_DELAY = 10;

// Keeps the order of the list, but drops an instance whose puzzle is unknown to the registry or
// marked as removed. The puzzles must therefore be recorded before this is called, or every
// instance would be dropped.
std::vector<InstanceRef> ReadPlayableInstances(const Json& _list, const Registry& _registry) {
  std::vector<InstanceRef> instances;
  for (const Json& item : _list.Items()) {
    auto instance = std::make_shared<PuzzleInstanceInfo>(item);
    const PuzzleRef puzzle = _registry.GetPuzzleInfo(instance->puzzle_id);
    if (puzzle && !puzzle->removed) instances.push_back(std::move(instance));
  }
  return instances;
}

/// Why a reply that did arrive cannot be used, or null.
const char* FindFault(const Reply& _reply, const Files& _files) {
  if (!_reply["userID"].Exists()) return "the reply describes no user";
  for (const char* folder : {"puzzle_images_dir", "puzzle_thumbnails_dir"}) {
    // Both folders must resolve before anything of the reply is stored, so a bad path leads to
    // another attempt and not to a half-filled state.
    if (!_files.Resolve(_reply[folder].Text())) return "a picture folder cannot be used";
  }
  return nullptr;
}

}  // namespace

ConnectTask::ConnectTask(Shell& _shell)
    : shell(_shell), quit(_shell.platform.device), tasks(_shell.scheduler) {}

TaskHandle ConnectTask::Connect() {
  // Two runs at once would both fill the same lists, so the earlier one ends first.
  running.Stop();
  running = tasks.Start(Connect_Coroutine());
  return running;
}

void ConnectTask::RefreshConnection() {
  // Before the first success there is nothing to refresh, and a run in progress will bring fresh
  // data anyway.
  if (!prevConnectTime || running.Running()) return;
  const bool recent = shell.clock.UnscaledTime() - *prevConnectTime < REFRESH_CONNECTION_PERIOD;
  // After an hour, for example, the data still counts as recent, and only having been turned away
  // leads to a new connection.
  if (recent && !shell.network.WasTurnedAway()) return;
  Log::Info("Refreshing connection");
  shell.network.CloseSocket();
  Connect();
}

Task ConnectTask::Connect_Coroutine() {
  while (true) {
    // Stands inside the loop, so each retry starts from emptied lists too. Until a good reply
    // arrives, pages find no invitations.
    shell.registry.Clear();
    shell.invitations.puzzle_invitation_list.clear();
    const Reply reply = co_await shell.web.Get("connect");

    // Comes before the search for faults, so an outdated app is told so once and does not retry
    // forever over a reply that it may not understand. An equal version passes.
    if (reply.http.Succeeded() && reply["required_client_version"].Int() > CLIENT_VERSION) {
      shell.requestor.Activate(QuitOnAnswer::EXIT, 0, &quit,
                               shell.Translate("Messages/version_obsolete"),
                               shell.Translate("General/okay"));
      emit shell.news.connectFailed();
      co_return;
    }
    const char* trouble = FindTrouble(reply);
    if (!trouble) {
      ReadReply(*reply.json);
      Announce(*reply.json);
      co_return;
    }
    shell.loadingPage.SetLoadingText(shell.Translate(trouble));
    emit shell.news.connectFailed();
    co_await Seconds(RETRY_DELAY);
  }
}

const char* ConnectTask::FindTrouble(const Reply& _reply) const {
  // The contents are examined only when the request itself went through. Null from here is what
  // allows the caller to use the reply's JSON.
  if (_reply.http.IsNetworkError()) return "Messages/trouble_connecting";
  if (_reply.http.IsHttpError()) return "Messages/trouble_accessing_data";
  const char* fault = FindFault(_reply, shell.platform.files);
  if (!fault) return nullptr;
  Log::Error("Error fetching connection data: {}", fault);
  return "Messages/problem_fetching_data";
}

void ConnectTask::ReadReply(const Json& _reply) {
  Account& account = shell.account;
  Registry& registry = shell.registry;

  // While this reply was on its way, the link may have come back up for the previous user.
  if (_reply["userID"].Int() != account.userID) shell.network.CloseSocket();
  // Must follow the comparison above, which needs the previous user's number.
  account.Read(_reply);
  shell.friendList.friends = SplitIntList(_reply["friends"].Text());
  // What to add to the device's time to get the server's: with the server at 1000 and the device
  // at 940, it is 60.
  shell.serverTime.serverTimeDelta =
      _reply["server_time"].Int64() - shell.serverTime.GetCurrentUnixTime();
  shell.network.segmentID = _reply["segment_id"].Int();
  registry.ReadIntoUsernameMap(_reply["username_map"]);
  shell.service.Read(_reply);
  Log::Info(
      "Username: {}, email: {}, puzzle_images_dir: {}, puzzle_thumbnails_dir: {}, creation_time: "
      "{}, num_puzzles_played: {}, num_puzzles_completed: {}, num_pieces_connected: {}",
      account.username, account.email, shell.service.puzzle_images_dir,
      shell.service.puzzle_thumbnails_dir, account.creation_time, account.num_puzzles_played,
      account.num_puzzles_completed, account.num_pieces_connected);

  for (const char* list : {"all_puzzles", "custom_puzzles"}) {
    for (const Json& puzzle : _reply[list].Items()) registry.RecordPuzzleInfo(PuzzleInfo(puzzle));
  }
  // Relies on the loop above, since both calls look up each instance's puzzle in the registry.
  registry.puzzle_instance_list = ReadPlayableInstances(_reply["instances"], registry);
  shell.invitations.puzzle_invitation_list = ReadPlayableInstances(_reply["invitations"], registry);
  for (const Json& workshop : _reply["workshops"].Items()) {
    registry.workshop_record_list.emplace_back(workshop);
  }
  shell.network.CompileServerList(_reply);
}

void ConnectTask::Announce(const Json& _reply) {
  // Set before the signals, so a listener that asks `HasConnected` already hears yes.
  prevConnectTime = shell.clock.UnscaledTime();
  shell.network.Connect();
  emit shell.news.connectReplyRead(_reply);
  emit shell.news.displayUsername();
  emit shell.news.populateUI();
  emit shell.news.connected();
  tasks.After(PREFERENCES_SAVE_DELAY, [this] { shell.platform.preferences.Save(); });
  // A refresh can finish while the user is on another page, which then stays open.
  if (shell.navigator.CurrentPage() == PageId::Loading) shell.navigator.NavigateHome(false);
}

}  // namespace piecemeal
