#pragma once

namespace piecemeal {

class Main;

/// The pages on which a puzzle is chosen.
struct CatalogueFeature {
  explicit CatalogueFeature(Main& _main);

  /// Connects the news and the events to this feature, once all features exist.
  void Wire(Main& _main);
};

}  // namespace piecemeal
