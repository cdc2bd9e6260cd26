/*
 * Carries out the removal of a player on three sides: the host asks the web service and then tells
 * the game, the other players drop the name from their list, and the removed player leaves the
 * table. The host's side runs as a coroutine after a confirmation, and sends its events only once
 * the service has accepted. The two receiving handlers act only if the sender is the instance's
 * host.
 */
#include "play/roster/player_removal.h"

#include "base/log.h"
#include "link/handle_input_events.h"
#include "link/network.h"
#include "link/web_service.h"
#include "play/session/current_puzzle.h"
#include "records/registry.h"
#include "shell/news.h"
#include "shell/reply_judge.h"
#include "shell/state/account.h"

namespace piecemeal {

PlayerRemoval::PlayerRemoval(Shell& _shell, CurrentPuzzle& _current)
    : shell(_shell), current(_current), tasks(_shell.scheduler) {
  shell.events.On("target_user_removed", this, &PlayerRemoval::TargetUserRemovedEventReceived);
  shell.events.On("user_removed", this, &PlayerRemoval::UserRemovedEventReceived);
}

void PlayerRemoval::ConfirmRemovePlayer(int _userID, const QString& _question) {
  shell.requestor.Confirm(REMOVE_PLAYER, _userID, this, _question);
}

void PlayerRemoval::RequestorResponse(int, int _data, RequestorButton _result) {
  // The user ID given to Confirm comes back as `_data`. The task number is not checked, since this
  // class asks just one kind of question.
  if (_result == RequestorButton::LeftButton) tasks.Start(RemovePlayer_Coroutine(_data));
}

Task PlayerRemoval::RemovePlayer_Coroutine(int _userID) {
  static const MessageTerms TERMS = {
      {"instance_not_found", "Messages/puzzle_not_found"},
      {"only_host_can_remove_players", "Messages/only_host_can_remove"},
      {"user_not_found", "Messages/player_not_found"},
      {"user_not_playing", "Messages/user_not_playing_puzzle"},
  };
  // The reference is kept across the wait below, so the reply is applied to the instance it was
  // asked for even if the user has changed tables meanwhile.
  const InstanceRef instance = current.Instance();
  if (!instance) co_return;
  const Reply reply = co_await shell.web.Get(
      "remove_player", {{"target_user_id", _userID}, {"puzzle_instance_id", instance->id}});
  if (!shell.replies.Accept(reply, TERMS, Unlisted::ShowBody())) co_return;

  Log::Info("Succeeded in removing player {}", _userID);
  // Erased before the signal, so that listeners find the list already up to date.
  std::erase(instance->players, _userID);
  if (current.IsOpen(instance->id)) emit PlayerRemoved(_userID);

  const int hostID = shell.account.userID;
  const auto event = [&](std::string_view _command) {
    return JsonWriter(_command)
        .Int("sender_user_id", hostID)
        .Int("puzzle_instance_id", instance->id);
  };
  // The others need to know who has gone, so their event names the target. The removed player gets
  // a separate command, which needs no target.
  shell.network.SendToGame(instance->id,
                           event("target_user_removed").Int("target_user_id", _userID).Finish(),
                           {.exclude_user_id = hostID});
  shell.network.SendToUser(_userID, event("user_removed").Finish());
}

void PlayerRemoval::TargetUserRemovedEventReceived(const Json& _eventNode) {
  // This check comes before any use of current.Instance(), and drops events about other tables.
  if (!current.IsOpen(_eventNode["puzzle_instance_id"].Int())) return;
  if (_eventNode["sender_user_id"].Int() != current.Instance()->host) return;
  const int userID = _eventNode["target_user_id"].Int();
  std::erase(current.Instance()->players, userID);
  emit PlayerRemoved(userID);
}

void PlayerRemoval::UserRemovedEventReceived(const Json& _eventNode) {
  const int instanceID = _eventNode["puzzle_instance_id"].Int();
  const bool open = current.IsOpen(instanceID);
  // The removed player may have this instance only in the list and not open, so the registry is
  // asked instead. If it is unknown there too, nothing happens.
  const InstanceRef instance =
      open ? current.Instance() : shell.registry.GetInstanceInfo(instanceID);
  if (!instance || _eventNode["sender_user_id"].Int() != instance->host) return;

  if (open) {
    // The web service would refuse the save on leaving, and a refused save drops the link.
    current.DetachTable();
    emit shell.news.exitPuzzleRequested();
    shell.requestor.ShowTerm("Messages/removed_by_host");
  }
  // This applies whether or not the table was open. The entry goes before the signal, so that
  // listeners reading the list no longer find it.
  RemoveInstanceFromList(instanceID, shell.registry.puzzle_instance_list);
  emit shell.news.instanceRemoved(instanceID);
}

}  // namespace piecemeal
