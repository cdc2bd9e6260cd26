#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

namespace piecemeal {

/// Sorts, keeping equal items in their order. It stands in for `std::stable_sort`, which in
/// libstdc++ 12 calls a function that the same library has deprecated, and so does not compile
/// cleanly with clang.
template <class Item, class Less>
void StableSort(std::vector<Item>& _items, Less _less) {
  std::vector<std::size_t> order(_items.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, [&](std::size_t _a, std::size_t _b) {
    return _a < _b ? !_less(_items[_b], _items[_a]) : _less(_items[_a], _items[_b]);
  });
  std::vector<Item> sorted;
  sorted.reserve(order.size());
  for (const std::size_t index : order) sorted.push_back(std::move(_items[index]));
  _items = std::move(sorted);
}

}  // namespace piecemeal
