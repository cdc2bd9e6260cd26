/*
 * Looks up, adds and removes invitations by instance id, with a signal after each change.
 */
#include "shell/state/invitation_inbox.h"

namespace piecemeal {

bool InvitationInbox::Contains(int _instanceID) const {
  return FindInstanceInList(_instanceID, puzzle_invitation_list) != nullptr;
}

void InvitationInbox::Add(InstanceRef _instance) {
  // Read before the move below, after which `_instance` may no longer refer to the record.
  const int instanceID = _instance->id;
  puzzle_invitation_list.push_back(std::move(_instance));
  emit invitationAdded(instanceID);
}

bool InvitationInbox::InvitationCancelled(int _instanceID) {
  if (!RemoveInstanceFromList(_instanceID, puzzle_invitation_list)) return false;
  emit invitationRemoved(_instanceID);
  return true;
}

}  // namespace piecemeal
