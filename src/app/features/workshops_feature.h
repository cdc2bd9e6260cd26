#pragma once

namespace piecemeal {

class Main;

/// The workshop directory and lobby.
struct WorkshopsFeature {
  explicit WorkshopsFeature(Main& _main);

  /// Connects the news and the events to this feature, once all features exist.
  void Wire(Main& _main);
};

}  // namespace piecemeal
