/*
 * Opens a menu about one player, offers what the user may do to them, and passes the choice on.
 * Activate() fixes the player, the name and the entries before it fades the menu in; OnClick()
 * closes the menu and hands the work to the voice chat, the floor control, the player removal or a
 * web request. The rights are worked out once per opening, so a change while the menu is open does
 * not alter the entries.
 */
#include "play/voice/ctxt_menu.h"

#include "base/log.h"
#include "link/web_service.h"
#include "play/roster/player_removal.h"
#include "play/voice/voice_chat.h"
#include "records/registry.h"
#include "shell/navigator.h"
#include "shell/reply_judge.h"
#include "shell/state/account.h"
#include "shell/state/current.h"
#include "shell/state/friend_list.h"
#include "shell/state/user_flags.h"

namespace piecemeal {

CtxtMenu::CtxtMenu(Shell& _shell, VoiceChat& _voice, FloorControl& _floor, PlayerRemoval& _removal)
    : Layer(_shell, QUrl("qrc:/Piecemeal/Play/CtxtMenuView.qml")),
      voice(_voice),
      floor(_floor),
      removal(_removal),
      transition(_shell.scheduler),
      requests(_shell.scheduler) {
  shell.navigator.AddOverlay(*this);
  // The layer follows the fade, not `open`: it stays active until the transition has ended, though
  // clicks are refused from the start of the closing.
  connect(&transition, &GUITransition::activeChanged, this,
          [this] { SetActive(transition.IsActive()); });
  connect(&shell.navigator, &Navigator::pageChanged, this, &CtxtMenu::Deactivate);
}

void CtxtMenu::Activate(int _userID, QPointF _screenPoint) {
  Log::Verbose("CtxtMenu Init() called for userID {}, coords {},{}", _userID, _screenPoint.x(),
               _screenPoint.y());
  open = true;
  userID = _userID;
  nameText = shell.registry.GetUsername(_userID);
  topCentre = _screenPoint + QPointF(0, DROP);
  // Must come before `opened`, which is the notification for the name, the position and the
  // entries alike.
  entries = ChooseEntries();
  emit opened();
  transition.StartTransition(0, 1, 1, 1, false, 0, GUITransition::SAME_DURATION,
                             GUITransition::Type::Smooth);
}

void CtxtMenu::Deactivate() {
  // Page changes and clicks both end up here, so only the first call after an opening starts a
  // fade.
  if (std::exchange(open, false)) transition.FadeOut();
}

// Adds up the bits of the allowed entries. A host who is no admin, in their own library puzzle,
// tapping a friend who is not muted in either way, gets Mute, MuteToAll and Block: 1 + 4 + 256 =
// 261.
int CtxtMenu::ChooseEntries() const {
  const int self = shell.account.userID;
  const bool admin = shell.account.admin;
  const InstanceRef& instance = shell.current.puzzleInstance;
  const WorkshopRef& workshop = shell.current.workshop;
  const InstanceRef custom = floor.CustomInstance();

  const bool hostsInstance = instance && instance->host == self;
  const bool hostsWorkshop = workshop && workshop->host == self;
  const bool hosting = hostsInstance || hostsWorkshop;
  // Hands exist in custom puzzles and workshops only, so hosting a library puzzle does not count
  // here. The custom instance may also be one that is still being joined.
  const bool handControl =
      (custom && (custom->host == self || admin)) || (workshop && (hostsWorkshop || admin));
  const bool localMuted = shell.userFlags.UserIsLocalMuted(userID);
  const bool muted = shell.userFlags.UserIsMuted(userID);

  const std::pair<Entry, bool> rights[] = {
      {Mute, !localMuted},
      {UnMute, localMuted},
      {MuteToAll, hosting && !muted},
      {UnmuteToAll, hosting && admin && muted},
      {MuteAll, (instance || workshop) && admin},
      {UnmuteAll, (instance || workshop) && admin},
      {LowerHand, handControl && shell.userFlags.UserHandRaised(userID)},
      {LowerAllHands, handControl},
      {Block, hostsInstance},
      {Friend, !shell.friendList.Contains(userID)},
  };
  int shown = 0;
  for (const auto& [entry, allowed] : rights) {
    if (allowed) shown |= entry;
  }
  return shown;
}

void CtxtMenu::OnClick(Entry _entry) {
  using Command = FloorControl::Command;
  // The entries can still be hit while the menu fades away.
  if (!open) return;
  // `userID` and `nameText` keep their values after closing, so the entries below can still use
  // them.
  Deactivate();
  switch (_entry) {
    case Mute: return voice.SetUserLocalMuteState(userID, true);
    case UnMute: return voice.SetUserLocalMuteState(userID, false);
    case MuteToAll: return floor.SendToUser(Command::Mute, userID);
    case UnmuteToAll: return floor.SendToUser(Command::Unmute, userID);
    case LowerHand: return floor.SendToUser(Command::LowerHand, userID);
    case MuteAll: return floor.SendToEverybody(Command::Mute);
    case UnmuteAll: return floor.SendToEverybody(Command::Unmute);
    case LowerAllHands: return floor.SendToEverybody(Command::LowerHand);
    case Block:
      return removal.ConfirmRemovePlayer(
          userID, shell.Translate("Messages/confirm_remove_from_puzzle", {{"username", nameText}}));
    case Friend: requests.Start(AddFriend(userID, nameText));
  }
}

// The parameters are taken by value because the menu may be opened for another player before the
// reply arrives.
Task CtxtMenu::AddFriend(int _userID, QString _username) {
  const Reply reply = co_await shell.web.Get("add_friend", {{"friend_user_id", _userID}});
  Log::Verbose("OnClick_Friend() web request returned: {}", reply.http.body);
  // The local list changes only once the reply is accepted, so a refused request leaves it as it
  // was.
  if (shell.replies.Accept(reply, {{"user_not_found", "Messages/player_not_found"}})) {
    shell.friendList.AddFriend(_userID, _username);
  }
}

}  // namespace piecemeal
