/*
 * Judges an event by looking up its command in a fixed table and applying the entry found there.
 * `Objection` first compares the event with its envelope, sender and recipient, then calls the
 * entry's predicate, a method of `Case` reached through a member pointer. The predicates draw on
 * the peers' present whereabouts, the directory and the recently ended invitations.
 * `WithStoredName` uses the same table to rebuild an event that carries a name; it checks no
 * rights itself, so `Objection` has to pass the event first.
 */
#include "server/game/event_rules.h"

#include <algorithm>
#include <array>

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

namespace piecemeal::server {
namespace {

constexpr std::string_view SENDER_KEY = "sender_user_id";
constexpr std::string_view TARGET_KEY = "target_user_id";
constexpr std::string_view INSTANCE_KEY = "puzzle_instance_id";

/// The questions that the rules are made of, about one event.
class Case {
 public:
  Case(const Relaying& _relaying, GameDirectory& _directory, const EndedInvitations& _ended)
      : relaying(_relaying), sender(_relaying.sender), directory(_directory), ended(_ended) {}

  /// The sender is part of the game or group, or is in one with the user.
  [[nodiscard]] bool Together() const {
    switch (relaying.envelope) {
      case Envelope::GAME: return Plays(relaying.recipientID);
      case Envelope::GROUP:
        return sender.whereabouts.groupID == relaying.recipientID ||
               InWorkshop(sender.userID, relaying.recipientID).member;
      // Tests whether either optional holds a value, not what the value is, so a shared room with
      // ID 0 would count too.
      case Envelope::USER: return SharedGame() || SharedGroup();
    }
    return false;
  }

  [[nodiscard]] bool FromPlayer() const { return Plays(Instance()) && Together(); }

  [[nodiscard]] bool FromInstanceHost() const { return InInstance(sender.userID, Instance()).host; }

  [[nodiscard]] bool FromWorkshopHost() const {
    // With a game envelope the recipient link is null, so `SharedGroup` finds nothing and the
    // answer is no.
    const std::optional<int> group =
        relaying.envelope == Envelope::GROUP ? relaying.recipientID : SharedGroup();
    return group && InWorkshop(sender.userID, *group).host;
  }

  [[nodiscard]] bool FromChair() const {
    const std::optional<int> game =
        relaying.envelope == Envelope::GAME ? relaying.recipientID : SharedGame();
    // A host of the game or workshop passes on that standing alone, while an admin must also be
    // together with the recipient. `IsAdmin` is asked last, once both host tests have failed.
    return (game && InInstance(sender.userID, *game).host) || FromWorkshopHost() ||
           (Together() && directory.IsAdmin(sender.userID));
  }

  [[nodiscard]] bool ProgressForHost() const {
    const std::optional<int> group = SharedGroup();
    return group && InWorkshop(relaying.recipientID, *group).host && Plays(Instance());
  }

  [[nodiscard]] bool HostInvitedTarget() const {
    const std::optional<int> target = relaying.event.Int(TARGET_KEY);
    return target && FromInstanceHost() && WasInvited(*target);
  }

  [[nodiscard]] bool HostCancelledOrTargetDeclined() const {
    // A missing target equals no sender, so such an event is judged as a host's cancellation. A
    // sender who names himself is declining, and needs to play the instance or have been invited
    // to it.
    const bool own = relaying.event.Int(TARGET_KEY) == sender.userID;
    return own ? Plays(Instance()) || WasInvited(sender.userID) : FromInstanceHost();
  }

  [[nodiscard]] bool HostInvitedRecipient() const {
    return FromInstanceHost() && (Together() || WasInvited(relaying.recipientID));
  }

  [[nodiscard]] bool HostRemovedRecipient() const {
    // A removed player may no longer share a room with the host, so a block in the instance serves
    // as proof instead.
    return FromInstanceHost() &&
           (Together() || InInstance(relaying.recipientID, Instance()).blocked);
  }

  [[nodiscard]] bool GuestOfRecipient() const {
    return relaying.event.Int(TARGET_KEY) == sender.userID &&
           (Together() || directory.PlaysInstanceOf(sender.userID, relaying.recipientID));
  }

 private:
  // A missing or non-integer instance becomes -1, and the lookups then run with that number.
  [[nodiscard]] int Instance() const { return relaying.event.Int(INSTANCE_KEY).value_or(-1); }

  [[nodiscard]] InstanceStanding InInstance(int _userID, int _instanceID) const {
    return directory.StandingInInstance(_userID, _instanceID);
  }

  [[nodiscard]] WorkshopStanding InWorkshop(int _userID, int _workshopID) const {
    return directory.StandingInWorkshop(_userID, _workshopID);
  }

  [[nodiscard]] bool Plays(int _instanceID) const {
    // A match with the present game skips the directory through the short circuit. An empty
    // `gameID` equals no integer, so a sender who is in no game is looked up.
    return sender.whereabouts.gameID == _instanceID ||
           InInstance(sender.userID, _instanceID).player;
  }

  [[nodiscard]] bool WasInvited(int _userID) const {
    // Without the second test, a cancellation or refusal reported after the store dropped the
    // invitation would be turned down.
    return InInstance(_userID, Instance()).invited || ended.Contains(Instance(), _userID);
  }

  [[nodiscard]] std::optional<int> Shared(std::optional<int> Whereabouts::* _room) const {
    const std::optional<int> own = sender.whereabouts.*_room;
    // Two empty optionals compare equal, but then `own` is itself empty, so two users without a
    // room still share none. With games 5 and 5 the result is 5; with 5 and 6 it is empty.
    return relaying.recipient != nullptr && relaying.recipient->whereabouts.*_room == own
               ? own
               : std::nullopt;
  }
  [[nodiscard]] std::optional<int> SharedGame() const { return Shared(&Whereabouts::gameID); }
  [[nodiscard]] std::optional<int> SharedGroup() const { return Shared(&Whereabouts::groupID); }

  const Relaying& relaying;
  const Peer& sender;
  GameDirectory& directory;
  const EndedInvitations& ended;
};

// Turns the enum's position into a mask bit: game is 1, group 2 and user 4, so a rule for `GAME |
// USER` holds 5 and rejects a group's 2.
constexpr unsigned Bit(Envelope _envelope) { return 1U << static_cast<unsigned>(_envelope); }
constexpr unsigned GAME = Bit(Envelope::GAME);
constexpr unsigned GROUP = Bit(Envelope::GROUP);
constexpr unsigned USER = Bit(Envelope::USER);

/// A key that holds somebody's name, and the key that says whose.
struct NameField {
  std::string_view nameKey;
  std::string_view userKey;
};
constexpr NameField SENDER_NAME{"sender_username", SENDER_KEY};
constexpr NameField TARGET_NAME{"target_username", TARGET_KEY};

struct Rule {
  std::string_view event;
  unsigned envelopes;
  bool (Case::*allows)() const;
  // Null for an event that is relayed without a rebuilt name.
  const NameField* name = nullptr;
};

/// Every event that apps write, the most frequent first.
constexpr auto RULES = std::to_array<Rule>({
    {"move", GAME, &Case::FromPlayer},
    {"reserve_piece", GAME, &Case::FromPlayer},
    {"move_group", GAME, &Case::FromPlayer},
    {"sort", GAME, &Case::FromPlayer},
    {"user_selection_state", GAME | USER, &Case::FromPlayer},
    {"puzzle_finished", GAME, &Case::FromPlayer},
    {"request_save_state", USER, &Case::FromPlayer},
    {"save_state_complete", GAME, &Case::FromPlayer},

    {"chat_message", GAME | GROUP, &Case::Together},
    {"user_mute_state", GAME | GROUP | USER, &Case::Together},
    {"user_hand_raised_state", GAME | GROUP | USER, &Case::Together},
    {"mute", GAME | GROUP | USER, &Case::FromChair},
    {"unmute", GAME | GROUP | USER, &Case::FromChair},
    {"lower_hand", GAME | GROUP | USER, &Case::FromChair},

    {"target_invitation_sent", GAME, &Case::HostInvitedTarget, &TARGET_NAME},
    {"target_invitation_cancelled", GAME, &Case::HostCancelledOrTargetDeclined},
    {"invitation_sent", USER, &Case::HostInvitedRecipient, &SENDER_NAME},
    {"invitation_cancelled", USER, &Case::HostInvitedRecipient},
    {"target_user_removed", GAME, &Case::FromInstanceHost},
    {"user_removed", USER, &Case::HostRemovedRecipient},
    {"add_friend", USER, &Case::GuestOfRecipient, &TARGET_NAME},

    {"workshop_change_title", GROUP, &Case::FromWorkshopHost},
    {"workshop_message", GROUP, &Case::FromWorkshopHost},
    {"workshop_set_cur_image_url", GROUP, &Case::FromWorkshopHost},
    {"workshop_breakouts_open_or_close", GROUP, &Case::FromWorkshopHost},
    {"workshop_set_breakout_puzzle", USER, &Case::FromWorkshopHost},
    {"workshop_puzzle_progress", USER, &Case::ProgressForHost},
});

const Rule* FindRule(const FlatObject& _event) {
  // A command that is missing or not a string reads as empty text, which matches no entry.
  const auto* rule = std::ranges::find(RULES, _event.Text("command"), &Rule::event);
  return rule == RULES.end() ? nullptr : rule;
}

}  // namespace

std::string_view EventRules::Objection(const Relaying& _relaying) const {
  const FlatObject& event = _relaying.event;
  const Rule* rule = FindRule(event);
  if (rule == nullptr) return "it is no event that apps write";
  if ((rule->envelopes & Bit(_relaying.envelope)) == 0) return "it is in the wrong envelope";
  // An absent sender ID is an empty optional and differs from any user ID, so leaving it out does
  // not get an event through.
  if (event.Int(SENDER_KEY) != _relaying.sender.userID) return "it names another sender";
  // Leaving the instance out is accepted here, but a present one must be the same integer. For
  // game 7, both 8 and a quoted "7" are refused, since `Int` gives nothing for text.
  if (_relaying.envelope == Envelope::GAME && event.Has(INSTANCE_KEY) &&
      event.Int(INSTANCE_KEY) != _relaying.recipientID) {
    return "it names another instance than the one it goes to";
  }
  // The predicate runs last because it may query the directory. The temporary `Case` holds only
  // references and lives until the call has returned.
  if (!(Case(_relaying, directory, ended).*rule->allows)()) return "the sender has no right to it";
  return {};
}

std::string EventRules::WithStoredName(const Relaying& _relaying) const {
  const FlatObject& event = _relaying.event;
  const Rule* rule = FindRule(event);
  if (rule == nullptr || rule->name == nullptr) return {};

  boost::json::object rewritten{{"command", rule->event}};
  // The result is built from nothing rather than patched, so any other key that the sender wrote
  // is left out, and IDs that are absent stay absent.
  for (const std::string_view key : {SENDER_KEY, INSTANCE_KEY, TARGET_KEY}) {
    if (const std::optional<int> id = event.Int(key)) rewritten[key] = *id;
  }
  // The name comes from the directory, whatever name the sender wrote; an unknown user gets an
  // empty one.
  rewritten[rule->name->nameKey] =
      directory.Username(event.Int(rule->name->userKey).value_or(-1)).value_or("");
  return boost::json::serialize(rewritten);
}

}  // namespace piecemeal::server
