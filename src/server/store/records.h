#pragma once

#include <cstdint>
#include <string>

#include "server/store/database.h"

namespace piecemeal::server {

/// The app reads no more ids than this from one list, so no list of ids may outgrow it.
constexpr int MAX_LIST_LENGTH = 999;

struct StartOptions {
  bool rotatePieces = false;
  bool allowAutoSort = true;
  bool showBox = true;
};

struct User {
  int id = 0;
  std::string name;
  bool customName = false;
  std::string email;
  std::string passwordHash;   ///< Empty for a guest.
  std::string temporaryHash;  ///< Of the password last mailed by a reset, if any.
  UnixTime temporaryExpiry = 0;
  bool admin = false;
  bool mayHost = false;
  bool termsAccepted = false;
  bool tutorialCompleted = false;
  bool showStats = true;
  StartOptions lastOptions;
  UnixTime creationTime = 0;

  bool HasPassword() const { return !passwordHash.empty(); }
};

/// What people read about a puzzle.
struct PuzzleTexts {
  std::string title = {};
  std::string artist = {};
  std::string description = {};
  std::string shortDescription = {};
  std::string linkText = {};
  std::string linkUrl = {};
};

struct Puzzle {
  /// The `creatorID` of the puzzles that everyone sees.
  static constexpr int LIBRARY = -1;

  int id = 0;
  PuzzleTexts texts;
  int width = 0;  ///< In pixels.
  int height = 0;
  int creatorID = LIBRARY;
  UnixTime creationTime = 0;
  bool retired = false;
};

/// What a user has to do with an instance. The numbers are stored.
enum class Standing : std::uint8_t {
  Stranger = 0,
  Player = 1,
  Invited = 2,
  Blocked = 3,  ///< Removed by the host, and kept out until invited again.
};

struct Seat {
  int userID = 0;
  Standing standing = Standing::Stranger;
  bool hasPlayed = false;
  int connections = 0;
};

struct Grid {
  int width = 0;
  int height = 0;

  bool operator==(const Grid&) const = default;

  int Pieces() const { return width * height; }
  /// The number of pairs of neighbours, and so of connections that can be made.
  int Seams() const { return (2 * Pieces()) - width - height; }
};

/// How far an instance has come; every accepted save replaces it.
struct Progress {
  static constexpr UnixTime UNFINISHED = -1;

  UnixTime lastPlayedTime = 0;
  UnixTime completionTime = UNFINISHED;
  double timeElapsed = 0;
  int piecesPlaced = 0;
  int moves = 0;
  int connections = 0;
  UnixTime stateTime = 0;

  bool IsComplete() const { return completionTime >= 0; }
};

struct Instance {
  int id = 0;
  int puzzleID = 0;
  int hostID = 0;
  std::string joinCode;
  Grid grid;
  StartOptions options;
  bool open = false;
  UnixTime creationTime = 0;
  Progress progress;
};

struct Workshop {
  int id = 0;
  std::string title;
  int hostID = 0;
  std::string joinCode;
  std::string shownImageUrl;
  bool roomsOpen = false;
  UnixTime creationTime = 0;
};

}  // namespace piecemeal::server
