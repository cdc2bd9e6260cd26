/*
 * Stores the catalogue's rows and chooses their ids. Reads go through SelectPuzzles, which hides
 * removed puzzles, while FreeID looks at every row so that a removed puzzle's id is not given out
 * again. Library ids stay below FIRST_CUSTOM_ID and uploads get random ones from there up.
 */
#include "server/store/puzzles.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/secure_random.h"

namespace piecemeal::server {
namespace {

constexpr int FIRST_CUSTOM_ID = 1'000'000;
// The size of the range for uploads, chosen so that adding FIRST_CUSTOM_ID to a number below it
// cannot overflow an int.
constexpr int CUSTOM_IDS = std::numeric_limits<int>::max() - FIRST_CUSTOM_ID;

// The condition follows an AND, so one with OR in it needs its own parentheses or removed puzzles
// would slip through.
std::string SelectPuzzles(std::string_view _condition) {
  return "SELECT id, title, artist, description, short_description, link_text, link_url, width,"
         " height, creator_id, creation_time, retired FROM puzzles WHERE NOT removed AND " +
         std::string(_condition);
}

Puzzle ReadPuzzle(Row& _row) {
  return {.id = _row.Int(),
          .texts = {.title = _row.Text(),
                    .artist = _row.Text(),
                    .description = _row.Text(),
                    .shortDescription = _row.Text(),
                    .linkText = _row.Text(),
                    .linkUrl = _row.Text()},
          .width = _row.Int(),
          .height = _row.Int(),
          .creatorID = _row.Int(),
          .creationTime = _row.Time(),
          .retired = _row.Flag()};
}

}  // namespace

std::optional<Puzzle> Puzzles::Find(int _id) {
  return db.One(SelectPuzzles("id = ?"), {_id}, ReadPuzzle);
}

std::vector<Puzzle> Puzzles::CreatedBy(int _creatorID) {
  return db.All(SelectPuzzles("creator_id = ? ORDER BY id"), {_creatorID}, ReadPuzzle);
}

int Puzzles::Add(const Puzzle& _puzzle) {
  const PuzzleTexts& texts = _puzzle.texts;
  return db.Insert(
      "INSERT INTO puzzles (id, title, artist, description, short_description, link_text, link_url,"
      " width, height, creator_id, creation_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {_puzzle.id != 0 ? _puzzle.id : FreeID(_puzzle.creatorID), texts.title, texts.artist,
       texts.description, texts.shortDescription, texts.linkText, texts.linkUrl, _puzzle.width,
       _puzzle.height, _puzzle.creatorID, _puzzle.creationTime});
}

// Retiring a puzzle twice still matches its row and returns true.
bool Puzzles::Retire(int _id) {
  return db.Execute("UPDATE puzzles SET retired = 1 WHERE id = ? AND creator_id = ?",
                    {_id, Puzzle::LIBRARY}) > 0;
}

// The row stays because instances refer to it.
void Puzzles::Remove(int _id) { db.Execute("UPDATE puzzles SET removed = 1 WHERE id = ?", {_id}); }

int Puzzles::FreeID(int _creatorID) {
  if (_creatorID == Puzzle::LIBRARY) {
    const int highest =
        db.One("SELECT MAX(id) FROM puzzles WHERE id < ?", {FIRST_CUSTOM_ID}, &Row::Int)
            .value_or(0);
    // With no library puzzle yet this gives 1 + max(0, 10) = 11; with 25 as the highest it gives
    // 26.
    return 1 + std::max(highest, LAST_STARTER_ID);
  }
  while (true) {
    const int id = FIRST_CUSTOM_ID + static_cast<int>(SecureRandomBelow(CUSTOM_IDS));
    if (!db.Exists("SELECT 1 FROM puzzles WHERE id = ?", {id})) return id;
  }
}

}  // namespace piecemeal::server
