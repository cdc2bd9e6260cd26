/*
 * Fills a list of ranks in steps from a kept JSON array, so that showing more needs no new
 * request.
 */
#include "friends/leaderboard.h"

namespace piecemeal {

void Leaderboard::ClearRows() {
  content.Clear();
  emit changed();
}

void Leaderboard::Show(const Json& _ranks) {
  ranks = _ranks.IsArray() ? _ranks : Json();
  content.Clear();
  FillRanksList();
}

void Leaderboard::FillRanksList() {
  if (!ranks.IsArray()) {
    emit changed();
    return;
  }
  const int shown = content.Count();
  // With 45 ranks the list grows from 0 to 10, 30 and then 45, where `hasMore` turns false.
  const int limit = shown < INITIAL_LIST_SIZE ? INITIAL_LIST_SIZE : shown + LIST_INCREASE_AMOUNT;
  const auto available = static_cast<int>(ranks.Count());
  while (content.Count() < std::min(limit, available)) {
    content.Append(content.Count(), ranks.At(content.Count()));
  }
  hasMore = content.Count() < available;
  emit changed();
}

}  // namespace piecemeal
