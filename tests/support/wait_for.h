#pragma once

#include <chrono>
#include <functional>

namespace piecemeal {

/// Runs Qt's event loop until `_condition` holds; false when real time ran out first. For things
/// that happen on real sockets and in other processes.
[[nodiscard]] bool WaitFor(const std::function<bool()>& _condition,
                           std::chrono::milliseconds _limit = std::chrono::seconds(60));

}  // namespace piecemeal
