/*
 * Checks what the operator asks for and then changes the data folder's store. Pictures are read
 * and developed before the write begins, which keeps the transaction short, and `Shelve` adds the
 * finished print within it. Announcements are not sent from here: they are queued in the store,
 * where the running server picks them up.
 */
#include "server/operator.h"

#include <future>
#include <limits>
#include <stdexcept>

#include "base/atomic_file.h"
#include "base/log.h"
#include "platform/clock.h"
#include "server/serving_lock.h"
#include "server/store/text.h"

namespace piecemeal::server {
namespace {

// Measured in the units of `LengthInUnits`, not in bytes.
constexpr int MAX_ANNOUNCEMENT_LENGTH = 1000;

std::string ReadPicture(const std::filesystem::path& _file) {
  std::optional<std::string> bytes = ReadWholeFile(_file);
  if (!bytes) throw std::runtime_error("cannot read " + _file.string());
  return *std::move(bytes);
}

Gallery::Print Develop(std::string_view _picture) {
  std::optional<Gallery::Print> print =
      Gallery::Develop(_picture, Gallery::MIN_PUZZLE_SIDE, std::numeric_limits<int>::max());
  if (!print) throw std::runtime_error("that is not a JPEG or PNG picture of a usable size");
  return *std::move(print);
}

}  // namespace

Operator::Operator(const std::filesystem::path& _dataFolder, const Clock& _clock)
    : dataFolder(_dataFolder), clock(_clock), store(_dataFolder), gallery(_dataFolder) {}

int Operator::AddPuzzle(const PuzzleTexts& _texts, std::string_view _picture) {
  // One malformed text would spoil the connect reply of every player.
  for (const std::string& text : {_texts.title, _texts.artist, _texts.description,
                                  _texts.shortDescription, _texts.linkText, _texts.linkUrl}) {
    if (!LengthInUnits(text)) throw std::runtime_error("the texts must be in UTF-8");
  }
  if (IsBlank(_texts.title)) throw std::runtime_error("a puzzle needs a title");
  // The link may be left out, but one that is given must have a host.
  if (!_texts.linkUrl.empty() && !HostOfWebAddress(_texts.linkUrl)) {
    throw std::runtime_error("the link must be an http or https URL");
  }
  const Gallery::Print print = Develop(_picture);
  // Only the texts are set, so the id stays 0 and the puzzle gets the next free one.
  return store.Write([&](Tables& _db) { return Shelve(_db, {.texts = _texts}, print); });
}

int Operator::AddPuzzle(const Photograph& _photograph) {
  return AddPuzzle(_photograph.texts, ReadPicture(_photograph.file));
}

void Operator::FillEmptyLibrary(const std::vector<Photograph>& _photographs) {
  const auto isEmpty = [](Tables& _db) { return _db.puzzles.CreatedBy(Puzzle::LIBRARY).empty(); };
  // A first look, which spares the work on the pictures when the library already has puzzles.
  if (!store.Read(isEmpty)) return;

  // A new player is waiting for this, so the photographs are developed side by side.
  std::vector<std::future<Gallery::Print>> developing;
  for (const Photograph& photograph : _photographs) {
    // `photograph` refers to an element of `_photographs` and not to a copy in the loop, so the
    // thread can go on using it after the loop has moved on.
    developing.push_back(
        std::async(std::launch::async, [&] { return Develop(ReadPicture(photograph.file)); }));
  }
  std::vector<std::pair<const Photograph*, Gallery::Print>> prints;
  for (std::size_t i = 0; i < developing.size(); ++i) {
    try {
      // `get` rethrows here what went wrong on the other thread, so one bad picture costs only
      // itself. Going by index keeps the prints in the order of the list, whichever was ready
      // first.
      prints.emplace_back(&_photographs[i], developing[i].get());
    } catch (const std::runtime_error& failure) {
      Log::Warning("The library goes without \"{}\": {}", _photographs[i].texts.title,
                   failure.what());
    }
  }
  // All in one transaction: a library that was left half filled would never be filled again.
  store.Write([&](Tables& _db) {
    // Asked again inside the transaction, because another process may have filled the library
    // while the photographs were being developed.
    if (!isEmpty(_db)) return;
    for (const auto& [photograph, print] : prints) Shelve(_db, *photograph, print);
  });
}

void Operator::RetirePuzzle(int _id) {
  if (!store.Write([&](Tables& _db) { return _db.puzzles.Retire(_id); })) {
    throw std::runtime_error("the library has no puzzle " + std::to_string(_id));
  }
}

int Operator::UserNamed(std::string_view _name) {
  const auto user = store.Read([&](Tables& _db) { return _db.users.FindByName(_name); });
  if (!user) throw std::runtime_error("nobody is named " + std::string(_name));
  return user->id;
}

void Operator::Grant(int _userID, Role _role) {
  store.Write([&](Tables& _db) {
    // Read and written back in one transaction, so that no other change to the user is lost in
    // between. The other flag is left as it is: making an administrator a host takes nothing away.
    User user = _db.users.Get(_userID);
    (_role == Role::Admin ? user.admin : user.mayHost) = true;
    _db.users.Update(user);
  });
}

void Operator::ScheduleHappyHour(std::optional<HappyHour> _happyHour) {
  store.Write([&](Tables& _db) { _db.notices.ScheduleHappyHour(_happyHour); });
}

void Operator::Announce(std::string_view _message) {
  const std::optional<int> length = LengthInUnits(_message);
  if (!length || *length > MAX_ANNOUNCEMENT_LENGTH || IsBlank(_message)) {
    throw std::runtime_error(
        fmt::format("an announcement is a text of 1 to {} characters", MAX_ANNOUNCEMENT_LENGTH));
  }
  // A starting server discards the announcements it finds queued, so one that was queued with no
  // server running would never be shown.
  if (!ServingLock::IsHeld(dataFolder)) {
    throw std::runtime_error("no server is running on " + dataFolder.string());
  }
  store.Write([&](Tables& _db) { _db.notices.QueueAnnouncement(_message); });
}

int Operator::Shelve(Tables& _db, const Photograph& _photograph, const Gallery::Print& _print) {
  const Puzzle puzzle{.id = _photograph.id,
                      .texts = _photograph.texts,
                      .creationTime = static_cast<UnixTime>(clock.UnixTime())};
  return gallery.AddPuzzle(_db, puzzle, _print).id;
}

}  // namespace piecemeal::server
