#pragma once

#include <optional>
#include <vector>

#include "server/store/records.h"

namespace piecemeal::server {

/// The catalogue: the library and the hosts' own puzzles. Their pictures are in the `Gallery`.
class Puzzles {
 public:
  explicit Puzzles(Database& _db) : db(_db) {}

  /// Finds retired puzzles, which can still be played, but not removed ones.
  std::optional<Puzzle> Find(int _id);

  /// A user's uploads, or with `Puzzle::LIBRARY` the library, without the removed ones.
  std::vector<Puzzle> CreatedBy(int _creatorID);

  /// The library ids that only the starter photographs take. The app carries those puzzles' texts
  /// in every language under their ids, so no other picture may ever stand under one of them.
  static constexpr int LAST_STARTER_ID = 10;

  /// Stores the puzzle under its id, or under a new one when that is 0, and returns the id. New
  /// library ids count up from past the starter photographs'. An upload gets a random id, because
  /// whoever knows the id can fetch the picture.
  int Add(const Puzzle& _puzzle);

  /// Takes a library puzzle off the shelf. False when the library has no such puzzle.
  bool Retire(int _id);
  void Remove(int _id);

 private:
  int FreeID(int _creatorID);

  Database& db;
};

}  // namespace piecemeal::server
