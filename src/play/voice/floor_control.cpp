#include "play/voice/floor_control.h"

#include <array>

#include "base/json_writer.h"
#include "link/handle_input_events.h"
#include "link/network.h"
#include "play/session/join_attempt.h"
#include "play/voice/voice_chat.h"
#include "records/registry.h"
#include "shell/navigator.h"
#include "shell/state/account.h"
#include "shell/state/current.h"
#include "shell/state/user_flags.h"

namespace piecemeal {

/// Something that each user has on or off, and announces.
struct FloorControl::Signal {
  const char* event;
  const char* key;
  bool UserFlags::* own;
  std::map<int, bool> UserFlags::* others;
  void (PlayerList::*setAllTags)(bool);
};

/// A command that sets a `Signal`.
struct FloorControl::Order {
  const char* event;
  const char* everybodyKey;
  const Signal& signal;
  bool value;
};

const FloorControl::Signal FloorControl::MICROPHONE{"user_mute_state", "muted",
                                                    &UserFlags::voiceMuted, &UserFlags::mutedUsers,
                                                    &PlayerList::SetAllMuteStates};
const FloorControl::Signal FloorControl::HAND{"user_hand_raised_state", "raised",
                                              &UserFlags::handRaised, &UserFlags::handRaisedUsers,
                                              &PlayerList::SetAllHandRaisedStates};

const FloorControl::Order& FloorControl::OrderOf(Command _command) {
  static const std::array<Order, 3> ORDERS = {{
      {"mute", "mute_all", MICROPHONE, true},
      {"unmute", "unmute_all", MICROPHONE, false},
      {"lower_hand", "lower_all_hands", HAND, false},
  }};
  return ORDERS.at(static_cast<std::size_t>(_command));
}

FloorControl::FloorControl(Shell& _shell, const JoinAttempt& _attempt, NameTags _tags,
                           VoiceChat& _voice)
    : shell(_shell), attempt(_attempt), tags(_tags), voice(_voice) {
  for (const Signal* signal : {&MICROPHONE, &HAND}) {
    shell.events.On(signal->event,
                    [this, signal](const Json& _event) { StateEventReceived(*signal, _event); });
  }
  for (const Command command : {Command::Mute, Command::Unmute, Command::LowerHand}) {
    const Order& order = OrderOf(command);
    shell.events.On(order.event,
                    [this, &order](const Json& _event) { OrderReceived(order, _event); });
  }
}

void FloorControl::OnClick_Mute(bool _notifyServer) { Flip(MICROPHONE, _notifyServer); }

void FloorControl::OnClick_RaiseHand(bool _notifyServer) { Flip(HAND, _notifyServer); }

void FloorControl::Flip(const Signal& _signal, bool _notifyServer) {
  bool& state = shell.userFlags.*_signal.own;
  state = !state;
  voice.ApplyMicrophoneMute();
  emit changed();

  if (!_notifyServer) return;
  if (shell.current.puzzleInstance) {
    shell.network.SendToGame(shell.current.puzzleInstance->id, StateEvent(_signal));
  } else if (shell.current.workshop) {
    shell.network.SendToGroup(shell.current.workshop->id, StateEvent(_signal));
  }
}

void FloorControl::ClearHand() {
  shell.userFlags.handRaised = false;
  emit changed();
}

void FloorControl::Greet(int _userID) {
  for (const Signal* signal : {&MICROPHONE, &HAND}) {
    (shell.userFlags.*signal->others)[_userID] = false;
    if (shell.userFlags.*signal->own) shell.network.SendToUser(_userID, StateEvent(*signal));
  }
}

std::string FloorControl::StateEvent(const Signal& _signal) const {
  return JsonWriter(_signal.event)
      .Int("sender_user_id", shell.account.userID)
      .Flag(_signal.key, shell.userFlags.*_signal.own)
      .Finish();
}

void FloorControl::StateEventReceived(const Signal& _signal, const Json& _eventNode) {
  const int sender = _eventNode["sender_user_id"].Int();
  (shell.userFlags.*_signal.others)[sender] = _eventNode[_signal.key].Int() != 0;
  tags.UpdateUserState(sender);
}

void FloorControl::SendToUser(Command _command, int _userID) {
  const Order& order = OrderOf(_command);
  shell.network.SendToUser(_userID, JsonWriter(order.event)
                                        .Flag(order.everybodyKey, false)
                                        .Int("sender_user_id", shell.account.userID)
                                        .Finish());
}

void FloorControl::SendToEverybody(Command _command) {
  const Order& order = OrderOf(_command);
  const int self = shell.account.userID;
  const std::string event = JsonWriter(order.event)
                                .Flag(order.everybodyKey, true)
                                .Int("all_except", self)
                                .Int("sender_user_id", self)
                                .Finish();
  if (shell.current.workshop) {
    shell.network.SendToGroup(shell.current.workshop->id, event, {.exclude_user_id = self});
    (tags.lobby.*order.signal.setAllTags)(order.value);
  } else if (shell.current.puzzleInstance) {
    shell.network.SendToGame(shell.current.puzzleInstance->id, event, {.exclude_user_id = self});
  }
  (tags.table.*order.signal.setAllTags)(order.value);
}

void FloorControl::OrderReceived(const Order& _order, const Json& _eventNode) {
  const Json flag = _eventNode[_order.everybodyKey];
  const bool everybody = flag.Exists() && !(flag.IsNumber() && flag.Double() == 0);
  const int allExcept = _eventNode["all_except"].Exists() ? _eventNode["all_except"].Int() : -1;
  const bool atTable = shell.navigator.PageIsInNavigationStack(PageId::Puzzle);
  const bool inWorkshop = shell.navigator.PageIsInNavigationStack(PageId::Workshop);

  // After a command to everybody nobody announces anything: each knows what the others have done.
  if ((atTable || inWorkshop) && shell.account.userID != allExcept &&
      shell.userFlags.*_order.signal.own != _order.value) {
    Flip(_order.signal, !everybody);
  }
  if (!everybody) return;

  const auto markAll = [&](const std::vector<UserInfo>& _members, PlayerList& _list) {
    for (const UserInfo& member : _members) {
      if (member.id == allExcept) continue;
      (shell.userFlags.*_order.signal.others)[member.id] = _order.value;
      _list.UpdateUserState(member.id);
    }
  };
  if (atTable) markAll(shell.current.member_info_list, tags.table);
  if (inWorkshop) markAll(shell.current.workshop_member_info_list, tags.lobby);
}

bool FloorControl::VoiceMuted() const { return shell.userFlags.voiceMuted; }

bool FloorControl::HandRaised() const { return shell.userFlags.handRaised; }

bool FloorControl::HandButtonShown() const { return shell.current.workshop || CustomInstance(); }

InstanceRef FloorControl::CustomInstance() const {
  const Current& current = shell.current;
  const InstanceRef instance =
      current.puzzleInstance
          ? current.puzzleInstance
          : shell.registry.GetInstanceInfo(attempt.attemptToJoinPuzzleInstanceID);
  const PuzzleRef puzzle = instance ? shell.registry.GetPuzzleInfo(instance->puzzle_id) : nullptr;
  return puzzle && puzzle->custom_creator_id != PuzzleInfo::LIBRARY_CREATOR ? instance : nullptr;
}

}  // namespace piecemeal
