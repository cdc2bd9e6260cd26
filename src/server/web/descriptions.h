#pragma once

#include <set>
#include <vector>

#include "server/store/store.h"
#include "server/web/reply.h"

namespace piecemeal::server {

Reply DescribePuzzle(const Puzzle& _puzzle);

/// Writes records as the app reads them, for one user's eyes, and notes whom they mention so that
/// the reply can carry every name that the app will want to show.
class Describer {
 public:
  Describer(Tables& _db, int _readerID) : db(_db), readerID(_readerID) {}

  /// Without the saved table, which only `load_state` sends.
  Reply DescribeInstance(const Instance& _instance);
  std::vector<Reply> DescribeInstances(const std::vector<Instance>& _instances);

  /// The short record for the list of workshops.
  Reply ListWorkshop(const Workshop& _workshop);
  Reply DescribeWorkshop(const Workshop& _workshop);

  void Mention(const std::vector<int>& _userIDs);

  /// Adds the "username_map" of everyone mentioned so far.
  Reply WithUsernames(Reply _reply);

 private:
  Tables& db;
  int readerID;
  std::set<int> mentioned;
};

}  // namespace piecemeal::server
