#pragma once

#include <utility>
#include <vector>

#include "base/consistant_random.h"

namespace piecemeal {

/// Shuffles in place, drawing one number fewer than there are items.
template <class T>
void Shuffle(std::vector<T>& _list, ConsistantRandom& _rng) {
  for (int n = static_cast<int>(_list.size()); n > 1; --n) {
    std::swap(_list[_rng.Next(n)], _list[n - 1]);
  }
}

}  // namespace piecemeal
