#pragma once

#include "play/play.h"

namespace piecemeal {

class Main;

/// Playing together: joining and leaving, the relay, saving and the roster.
struct PlayFeature : Play {
  explicit PlayFeature(Main& _main);
};

}  // namespace piecemeal
