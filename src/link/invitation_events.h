#pragma once

#include <QString>
#include <string>

// The four events of an invitation. Those about a "target" go to the people at the table, the other
// two to the invited user.

namespace piecemeal {

std::string TargetInvitationSent(int _senderID, int _instanceID, int _targetID,
                                 const QString& _targetUsername);
std::string InvitationSent(int _senderID, const QString& _senderUsername, int _instanceID);
std::string TargetInvitationCancelled(int _senderID, int _instanceID, int _targetID);
std::string InvitationCancelled(int _senderID, int _instanceID);

}  // namespace piecemeal
