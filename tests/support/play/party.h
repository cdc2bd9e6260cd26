#pragma once

#include <deque>

#include "support/play/puzzle_player.h"

namespace piecemeal {

/// Four players and a server, who play one seeded game after another with the pointer.
class Party {
 public:
  struct RaceResult {
    /// Tables that were not solved in the time that any game should take.
    int unfinishedTables = 0;
    /// Between any two tables in any frame, moves that were still on their way included.
    int mostDifferingPieces = 0;
  };

  Party();

  /// The frames from a drop until that piece has begun to move on another table.
  int DropToReplayFrames();
  /// The players move one after the other. Returns how many tables then differ from the first.
  int PlayInTurns(int _seed, glm::ivec2 _size, int _maxMoves);
  /// They all play at once, over slow links, and leave and come back as they please.
  RaceResult Race(int _seed, glm::ivec2 _size);

 private:
  int SitDown(const StartOptions& _options);
  void GetUp();
  /// Until nothing glides on these tables. A sort's pieces set off one by one.
  void AwaitRest(std::span<PuzzlePlayer* const> _players, int _quietFrames);
  int MostDifferingPieces() const;

  World world;
  int puzzleID = world.server.AddPuzzle();
  std::deque<PuzzlePlayer> seats;
  std::vector<PuzzlePlayer*> players;
};

}  // namespace piecemeal
