/*
 * Wraps an event in a command that tells the game server whom to pass it to. The public functions
 * differ in the command and the recipient's key, and share one builder. The event travels as a
 * string value, not as a nested object.
 */
#include "link/envelopes.h"

#include "base/json_writer.h"

namespace piecemeal {

namespace {

std::string Envelope(std::string_view _command, std::string_view _recipientKey, int _recipient,
                     std::string_view _event, const Delivery& _delivery) {
  JsonWriter envelope(_command);
  envelope.Int(_recipientKey, _recipient);
  // Unset options add no key at all, which is how `UserEnvelope()` does without them.
  if (_delivery.exclude_user_id) envelope.Int("exclude_user_id", *_delivery.exclude_user_id);
  if (_delivery.must_be_member) envelope.Flag("must_be_member", true);
  return envelope.Text("event", _event).Finish();
}

}  // namespace

std::string GameEnvelope(int _instanceID, std::string_view _event, const Delivery& _delivery) {
  return Envelope("send_to_game", "recipient_game_id", _instanceID, _event, _delivery);
}

std::string GroupEnvelope(int _workshopID, std::string_view _event, const Delivery& _delivery) {
  return Envelope("send_to_group", "recipient_group_id", _workshopID, _event, _delivery);
}

std::string UserEnvelope(int _userID, std::string_view _event) {
  return Envelope("send_to_user", "recipient_user_id", _userID, _event, {});
}

}  // namespace piecemeal
