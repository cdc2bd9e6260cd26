/*
 * Builds the JSON text of the events that tell players an invitation was sent or cancelled. Each
 * carries the sender and the puzzle instance; the forms for the table also name the invited user.
 */
#include "link/invitation_events.h"

#include "base/json_writer.h"

namespace piecemeal {

std::string TargetInvitationSent(int _senderID, int _instanceID, int _targetID,
                                 const QString& _targetUsername) {
  return JsonWriter("target_invitation_sent")
      .Int("sender_user_id", _senderID)
      .Int("puzzle_instance_id", _instanceID)
      .Int("target_user_id", _targetID)
      .Text("target_username", _targetUsername)
      .Finish();
}

// Has no target id, since the invited user is the one who receives it. The sender's name comes
// along instead.
std::string InvitationSent(int _senderID, const QString& _senderUsername, int _instanceID) {
  return JsonWriter("invitation_sent")
      .Int("sender_user_id", _senderID)
      .Text("sender_username", _senderUsername)
      .Int("puzzle_instance_id", _instanceID)
      .Finish();
}

// Ids are enough to tell which invitation is withdrawn, so no username is sent.
std::string TargetInvitationCancelled(int _senderID, int _instanceID, int _targetID) {
  return JsonWriter("target_invitation_cancelled")
      .Int("sender_user_id", _senderID)
      .Int("puzzle_instance_id", _instanceID)
      .Int("target_user_id", _targetID)
      .Finish();
}

std::string InvitationCancelled(int _senderID, int _instanceID) {
  return JsonWriter("invitation_cancelled")
      .Int("sender_user_id", _senderID)
      .Int("puzzle_instance_id", _instanceID)
      .Finish();
}

}  // namespace piecemeal
