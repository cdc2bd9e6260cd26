#pragma once

namespace piecemeal {

class Main;

/// Friends, invitations and statistics.
struct FriendsFeature {
  explicit FriendsFeature(Main& _main);

  /// Connects the news and the events to this feature, once all features exist.
  void Wire(Main& _main);
};

}  // namespace piecemeal
