#include "friends/leaderboard.h"

namespace piecemeal {

void Leaderboard::Show(const Json& _ranks) {
  ranks = _ranks.IsArray() ? _ranks : Json();
  content.Clear();
  FillRanksList(INITIAL_LIST_SIZE);
}

void Leaderboard::FillRanksList(int _limit) {
  while (content.Count() < _limit && HasMore()) {
    content.Append(content.Count(), ranks.At(content.Count()));
  }
  emit changed();
}

}  // namespace piecemeal
