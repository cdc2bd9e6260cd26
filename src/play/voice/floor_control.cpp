#include "play/voice/floor_control.h"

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
namespace {

using Signal = FloorControl::Signal;
using Command = FloorControl::Command;

constexpr Signal SIGNALS[] = {Signal::Microphone, Signal::Hand};
constexpr Command COMMANDS[] = {Command::Mute, Command::Unmute, Command::LowerHand};

/// The event in which a user announces a signal, and the key that carries it.
const char* AnnouncementOf(Signal _signal) {
  return _signal == Signal::Microphone ? "user_mute_state" : "user_hand_raised_state";
}
const char* KeyOf(Signal _signal) { return _signal == Signal::Microphone ? "muted" : "raised"; }

bool& OwnState(UserFlags& _flags, Signal _signal) {
  return _signal == Signal::Microphone ? _flags.voiceMuted : _flags.handRaised;
}

std::map<int, bool>& OthersStates(UserFlags& _flags, Signal _signal) {
  return _signal == Signal::Microphone ? _flags.mutedUsers : _flags.handRaisedUsers;
}

void SetAllTags(PlayerList& _tags, Signal _signal, bool _on) {
  if (_signal == Signal::Microphone) {
    _tags.SetAllMuteStates(_on);
  } else {
    _tags.SetAllHandRaisedStates(_on);
  }
}

/// A host's command as it travels: its event, the key that says whether it is meant for everybody,
/// and the state it gives the signal.
struct Order {
  const char* event;
  const char* everybodyKey;
  Signal signal;
  bool value;
};

const Order& OrderOf(Command _command) {
  static constexpr Order ORDERS[] = {
      /* Command::Mute */ {"mute", "mute_all", Signal::Microphone, true},
      /* Command::Unmute */ {"unmute", "unmute_all", Signal::Microphone, false},
      /* Command::LowerHand */ {"lower_hand", "lower_all_hands", Signal::Hand, false},
  };
  return ORDERS[static_cast<std::size_t>(_command)];
}

}  // namespace

FloorControl::FloorControl(Shell& _shell, const JoinAttempt& _attempt, NameTags _tags,
                           VoiceChat& _voice)
    : shell(_shell), attempt(_attempt), tags(_tags), voice(_voice) {
  for (const Signal signal : SIGNALS) {
    shell.events.On(AnnouncementOf(signal),
                    [this, signal](const Json& _event) { StateEventReceived(signal, _event); });
  }
  for (const Command command : COMMANDS) {
    shell.events.On(OrderOf(command).event,
                    [this, command](const Json& _event) { OrderReceived(command, _event); });
  }
  connect(&voice, &VoiceChat::microphoneMissingChanged, this, &FloorControl::changed);
}

// The user's own microphone and hand.

void FloorControl::OnClick_Mute(bool _notifyServer) { Flip(Signal::Microphone, _notifyServer); }

void FloorControl::OnClick_RaiseHand(bool _notifyServer) { Flip(Signal::Hand, _notifyServer); }

/// Switches the user's own signal, and announces it where the user is: at the table, or else in
/// the workshop.
void FloorControl::Flip(Signal _signal, bool _notifyServer) {
  bool& state = OwnState(shell.userFlags, _signal);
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

std::string FloorControl::StateEvent(Signal _signal) const {
  return JsonWriter(AnnouncementOf(_signal))
      .Int("sender_user_id", shell.account.userID)
      .Flag(KeyOf(_signal), OwnState(shell.userFlags, _signal))
      .Finish();
}

// What the others announce.

void FloorControl::Greet(int _userID) {
  for (const Signal signal : SIGNALS) {
    OthersStates(shell.userFlags, signal)[_userID] = false;
    if (OwnState(shell.userFlags, signal)) shell.network.SendToUser(_userID, StateEvent(signal));
  }
}

void FloorControl::StateEventReceived(Signal _signal, const Json& _eventNode) {
  const int sender = _eventNode["sender_user_id"].Int();
  OthersStates(shell.userFlags, _signal)[sender] = _eventNode[KeyOf(_signal)].Int() != 0;
  tags.UpdateUserState(sender);
}

// A host's commands, going out.

void FloorControl::SendToUser(Command _command, int _userID) {
  const Order& order = OrderOf(_command);
  shell.network.SendToUser(_userID, JsonWriter(order.event)
                                        .Flag(order.everybodyKey, false)
                                        .Int("sender_user_id", shell.account.userID)
                                        .Finish());
}

/// Everybody but the sender obeys without announcing it, so the sender's tags change at once.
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
    SetAllTags(tags.lobby, order.signal, order.value);
  } else if (shell.current.puzzleInstance) {
    shell.network.SendToGame(shell.current.puzzleInstance->id, event, {.exclude_user_id = self});
  }
  SetAllTags(tags.table, order.signal, order.value);
}

// A host's commands, coming in.

void FloorControl::OrderReceived(Command _command, const Json& _eventNode) {
  const Order& order = OrderOf(_command);
  const Json flag = _eventNode[order.everybodyKey];
  const bool everybody = flag.Exists() && !(flag.IsNumber() && flag.Double() == 0);
  const int allExcept = _eventNode["all_except"].Exists() ? _eventNode["all_except"].Int() : -1;
  const bool atTable = shell.navigator.PageIsInNavigationStack(PageId::Puzzle);
  const bool inWorkshop = shell.navigator.PageIsInNavigationStack(PageId::Workshop);

  // First the user obeys, if at a table or in a workshop and not the one spared. After a command to
  // everybody nobody announces anything: each knows what the others have done.
  const bool addressed = (atTable || inWorkshop) && shell.account.userID != allExcept;
  if (addressed && OwnState(shell.userFlags, order.signal) != order.value) {
    Flip(order.signal, !everybody);
  }
  if (!everybody) return;

  // Then everybody else where the user is has obeyed too.
  const auto markAll = [&](const std::vector<UserInfo>& _members, PlayerList& _list) {
    for (const UserInfo& member : _members) {
      if (member.id == allExcept) continue;
      OthersStates(shell.userFlags, order.signal)[member.id] = order.value;
      _list.UpdateUserState(member.id);
    }
  };
  if (atTable) markAll(shell.current.member_info_list, tags.table);
  if (inWorkshop) markAll(shell.current.workshop_member_info_list, tags.lobby);
}

// What the buttons show.

bool FloorControl::VoiceMuted() const { return shell.userFlags.voiceMuted; }

bool FloorControl::MicrophoneMissing() const { return voice.MicrophoneMissing(); }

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
