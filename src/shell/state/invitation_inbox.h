#pragma once

#include <QObject>
#include <vector>

#include "records/puzzle_instance_info.h"

namespace piecemeal {

/// The instances to which the user is invited. Every connect refills the list; pages follow its
/// other changes through the signals.
class InvitationInbox : public QObject {
  Q_OBJECT

 public:
  bool Contains(int _instanceID) const;
  void Add(InstanceRef _instance);
  /// For an invitation that was withdrawn, declined or taken up. Says whether there was one.
  bool InvitationCancelled(int _instanceID);

  std::vector<InstanceRef> puzzle_invitation_list;

 signals:
  void invitationAdded(int _instanceID);
  void invitationRemoved(int _instanceID);
};

}  // namespace piecemeal
