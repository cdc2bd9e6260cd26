#pragma once

#include "friends/friend_events.h"
#include "friends/friends_page.h"
#include "friends/join_page.h"
#include "friends/stats_page.h"

namespace piecemeal {

class Main;

/// Friends, invitations and statistics.
struct FriendsFeature {
  explicit FriendsFeature(Main& _main);

  /// Connects the news and the events to this feature, once all features exist.
  void Wire(Main& _main);

  FriendEvents friendEvents;
  FriendsPage friendsPage;
  JoinPage joinPage;
  StatsPage statsPage;
};

}  // namespace piecemeal
