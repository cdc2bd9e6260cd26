#pragma once

namespace piecemeal {

class Main;

/// The account, the settings and the first launch.
struct AccountsFeature {
  explicit AccountsFeature(Main& _main);

  /// Connects the news and the events to this feature, once all features exist.
  void Wire(Main& _main);
  /// In the second frame of start-up.
  void Start();
};

}  // namespace piecemeal
