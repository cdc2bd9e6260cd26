/*
 * Brings the player into a puzzle, either a new one or one joined by code, invitation, open
 * listing or workshop. Each public call describes its request in a Way and starts a coroutine,
 * which asks the web service and shows a message if it gets no usable record. Otherwise the
 * instance is recorded in the registry first, and then PuzzleJoin is given its id. What follows,
 * the Friends page or befriending the host, waits until the join reports that the puzzle has
 * opened.
 */
#include "play/session/entry_flows.h"

#include "base/log.h"
#include "link/network.h"
#include "link/web_service.h"
#include "play/session/current_puzzle.h"
#include "play/session/puzzle_join.h"
#include "records/registry.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/reply_judge.h"
#include "shell/requestor.h"
#include "shell/state/account.h"
#include "shell/state/friend_list.h"

namespace piecemeal {

/// What to ask the web service, and how to explain its refusals.
struct EntryFlows::Way {
  // Start_Coroutine() posts to this, while Join_Coroutine() sends a GET.
  QString endpoint;
  Params params;
  // Pairs an error code from the service with the message to show for it.
  MessageTerms terms;
  Unlisted unlisted;
  // Read only by Join_Coroutine(). Codes and invitations set it, so joining an open or workshop
  // puzzle makes no friends.
  bool befriendsHost = false;
};

namespace {

// Both ids must be there. For a new puzzle this is the only test of success.
bool IsInstance(const Json& _json) { return _json["id"].Exists() && _json["puzzle_id"].Exists(); }

}  // namespace

EntryFlows::EntryFlows(Shell& _shell, const CurrentPuzzle& _current, PuzzleJoin& _join)
    : shell(_shell), current(_current), join(_join), tasks(_shell.scheduler) {}

void EntryFlows::StartPuzzle(int _puzzleID, glm::ivec2 _size, bool _rotatePieces,
                             bool _allowAutoSort, bool _showBox, bool _open,
                             bool _openFriendsPage) {
  // Asked before anything else, so a repeated click neither touches the preferences nor sends a
  // second request. The joins ask the same inside Join_Coroutine().
  if (current.attempt.IsRepeat()) return;
  // Kept before the service answers, so these three choices stay even if it refuses. The size and
  // `_open` are only sent.
  shell.account.pref_rotate_pieces = _rotatePieces;
  shell.account.pref_allow_auto_sort = _allowAutoSort;
  shell.account.pref_show_box = _showBox;
  tasks.Start(Start_Coroutine({.endpoint = "start_puzzle",
                               .params = {{"puzzle_id", _puzzleID},
                                          {"width", _size.x},
                                          {"height", _size.y},
                                          {"rotate_pieces", _rotatePieces},
                                          {"allow_auto_sort", _allowAutoSort},
                                          {"show_box", _showBox},
                                          {"open", _open}},
                               .terms = {{"puzzle_not_found", "Messages/puzzle_not_found"}},
                               .unlisted = Unlisted::ShowCode()},
                              _openFriendsPage));
}

// The code is sent just as it was given, so judging it is left to the service.
void EntryFlows::JoinPuzzleByCode(const QString& _code) {
  Log::Info("JoinPuzzleByCode(): {}", _code);
  tasks.Start(Join_Coroutine({
      .endpoint = "join_by_code",
      .params = {{"join_code", _code}},
      .terms = {{"code_not_found", "Messages/no_puzzle_with_join_code"},
                {"puzzle_not_found", "Messages/puzzle_not_found"},
                {"blocked", "Messages/blocked_by_host"}},
      .unlisted = Unlisted::ShowTerm("Messages/error_joining_puzzle_with_code"),
      .befriendsHost = true,
  }));
}

void EntryFlows::JoinPuzzleByInvitation(int _instanceID) {
  Log::Info("JoinPuzzleByInvitation(): {}", _instanceID);
  tasks.Start(Join_Coroutine({
      .endpoint = "join_by_invitation",
      .params = {{"puzzle_instance_id", _instanceID}},
      .terms = {{"instance_not_found", "Messages/puzzle_not_found"}},
      .unlisted = Unlisted::ShowTerm("Messages/error_joining_puzzle"),
      .befriendsHost = true,
  }));
}

void EntryFlows::JoinOpenPuzzle(int _instanceID) {
  Log::Info("JoinOpenPuzzle(): {}", _instanceID);
  tasks.Start(Join_Coroutine({
      .endpoint = "join_open_puzzle",
      .params = {{"puzzle_instance_id", _instanceID}},
      .terms = {{"instance_not_found", "Messages/puzzle_not_found"},
                {"instance_not_open", "Messages/puzzle_not_open"},
                {"blocked", "Messages/blocked_by_host"}},
      .unlisted = Unlisted::ShowTerm("Messages/error_joining_puzzle"),
  }));
}

// Three codes for something missing, be it instance, puzzle or workshop, lead to the same message.
void EntryFlows::JoinPuzzleByWorkshop(int _instanceID, int _workshopID) {
  Log::Info("JoinPuzzleByWorkshop(): puzzle instance: {}, workshop: {}", _instanceID, _workshopID);
  tasks.Start(Join_Coroutine({
      .endpoint = "join_by_workshop",
      .params = {{"instance_id", _instanceID}, {"workshop_id", _workshopID}},
      .terms = {{"instance_not_found", "Messages/puzzle_not_found"},
                {"puzzle_not_found", "Messages/puzzle_not_found"},
                {"workshop_not_found", "Messages/puzzle_not_found"},
                {"not_workshop_puzzle", "Messages/puzzle_not_part_of_workshop"},
                {"not_member", "Messages/not_workshop_member"}},
      .unlisted = Unlisted::ShowTerm("Messages/error_joining_workshop_puzzle"),
  }));
}

// The Way is taken by value, so the coroutine still owns it when the reply arrives, long after the
// caller has returned.
Task EntryFlows::Start_Coroutine(Way _way, bool _openFriendsPage) {
  // The reply is the new record itself, with no word of success.
  const Reply reply = co_await shell.web.PostForm(_way.endpoint, _way.params);
  // A reply without JSON becomes an empty value, so that one test covers it and a reply that holds
  // no record.
  const Json instance = reply.json.value_or(Json());
  if (reply.http.IsNetworkError()) {
    Log::Warning("Network error");
  } else if (!IsInstance(instance)) {
    Log::Warning("Error processing new puzzle instance: the reply holds no instance record");
  }
  if (!IsInstance(instance)) {
    // With no message in the reply there is no code to look up or show, so the body is shown
    // instead.
    const Unlisted unlisted = reply.Message().isEmpty() ? Unlisted::ShowBody() : _way.unlisted;
    shell.requestor.ShowMessage(*shell.replies.Explain(reply, _way.terms, unlisted));
    co_return;
  }

  Log::Info("puzzleInstanceInfo puzzle_id: {}, time_elapsed: {}", instance["puzzle_id"].Int(),
            instance["time_elapsed"].Double());
  // The join below is given only the id, so the record goes into the registry before it.
  RecordInstance(instance);
  Log::Info("puzzleInstance set to new puzzleInstanceInfo, with time_elapsed: {}",
            instance["time_elapsed"].Double());
  const bool opened = co_await join.Join_Coroutine(instance["id"].Int(), true);
  if (opened && _openFriendsPage) shell.navigator.NavigateToPage(PageId::Friends, false);
}

Task EntryFlows::Join_Coroutine(Way _way) {
  if (current.attempt.IsRepeat()) co_return;
  const Reply reply = co_await shell.web.Get(_way.endpoint, _way.params);
  const Json instance = reply["instance"];
  // Unlike the reply to a start, this one reports success and wraps its record in "instance", so
  // both are checked.
  if (!reply.Succeeded() || !IsInstance(instance)) {
    shell.requestor.ShowMessage(*shell.replies.Explain(reply, _way.terms, _way.unlisted));
    co_return;
  }

  // The puzzle's own details are optional in the reply. When they come, they are recorded ahead of
  // the instance that belongs to it.
  if (reply["puzzle"].IsObject()) shell.registry.RecordPuzzleInfo(PuzzleInfo(reply["puzzle"]));
  RecordInstance(instance);
  const bool opened = co_await join.Join_Coroutine(instance["id"].Int(), false);
  // Needs the opened puzzle, because BefriendHost() reads the host from the current instance.
  if (opened && _way.befriendsHost) BefriendHost();
}

void EntryFlows::RecordInstance(const Json& _instance) {
  // The open puzzle may be this very instance, whose record is needed for its last save.
  if (current.IsOpen()) emit shell.news.exitPuzzleRequested();

  // Parsed into an object of its own, whose id then decides between updating a known record and
  // adding a new one.
  const auto received = std::make_shared<PuzzleInstanceInfo>(_instance);
  if (const InstanceRef known = shell.registry.GetInstanceInfo(received->id)) {
    // Copied into the existing object rather than put in its place, so that everyone who shares
    // this pointer sees the new values.
    known->CopyFrom(*received);
    emit shell.news.instanceUpdated(known);
  } else {
    // Added before the news goes out, so that listeners find the instance in the registry.
    shell.registry.puzzle_instance_list.push_back(received);
    emit shell.news.puzzlePlayed(received);
  }
}

// Call only while a puzzle is open, since the instance is read without a null check.
void EntryFlows::BefriendHost() {
  const int host = current.Instance()->host;
  const Account& account = shell.account;
  // The host may be the player, returning to a table of their own by code or invitation.
  if (host == account.userID) return;
  shell.friendList.AddFriend(host, shell.registry.GetUsername(host));
  // The host is asked to add the player in turn. Both ids are therefore the player's: the sender
  // is also the one to be added.
  shell.network.SendToUser(host, JsonWriter("add_friend")
                                     .Int("sender_user_id", account.userID)
                                     .Int("target_user_id", account.userID)
                                     .Text("target_username", account.username)
                                     .Finish());
}

}  // namespace piecemeal
