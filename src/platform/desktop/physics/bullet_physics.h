#pragma once

#include <memory>

#include "platform/physics.h"

namespace piecemeal {

/// The physics interface on Bullet. It needs no window, and any number of them can live in one
/// process.
[[nodiscard]] std::unique_ptr<Physics> MakeBulletPhysics();

}  // namespace piecemeal
