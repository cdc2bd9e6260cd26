#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "server/store/gallery.h"
#include "server/store/store.h"

namespace piecemeal {
class Clock;
}

namespace piecemeal::server {

enum class Role : std::uint8_t { Admin, Host };

/// A picture file and what the library is to say about it.
struct Photograph {
  std::filesystem::path file;
  PuzzleTexts texts;
  /// The library id to give it, 0 for the next free one. The app's translations of a library
  /// puzzle's texts are keyed on its id, so they must not move when another photograph is missing.
  int id = 0;
};

/// What the person who runs a server can do to its data folder, whether it is being served or not.
/// A command that cannot be carried out changes nothing and throws, with a message for that person.
class Operator {
 public:
  Operator(const std::filesystem::path& _dataFolder, const Clock& _clock);

  /// Adds a JPEG or PNG picture to the library and returns the puzzle's id.
  int AddPuzzle(const PuzzleTexts& _texts, std::string_view _picture);
  int AddPuzzle(const Photograph& _photograph);

  /// Adds the photographs that can be read, if the library has never had a puzzle.
  void FillEmptyLibrary(const std::vector<Photograph>& _photographs);

  /// Takes a puzzle out of the library. Those who are playing it can go on.
  void RetirePuzzle(int _id);

  int UserNamed(std::string_view _name);
  void Grant(int _userID, Role _role);

  /// Nothing cancels the happy hour.
  void ScheduleHappyHour(std::optional<HappyHour> _happyHour);

  /// Has the running server send a text or one of the `svr_announce_…` codes to every app.
  void Announce(std::string_view _message);

 private:
  int Shelve(Tables& _db, const Photograph& _photograph, const Gallery::Print& _print);

  std::filesystem::path dataFolder;
  const Clock& clock;
  Store store;
  Gallery gallery;
};

}  // namespace piecemeal::server
