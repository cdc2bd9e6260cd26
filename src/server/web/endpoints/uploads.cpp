#include "server/store/gallery.h"
#include "server/store/text.h"
#include "server/web/descriptions.h"
#include "server/web/endpoints/checks.h"
#include "server/web/endpoints/endpoints.h"

namespace piecemeal::server {
namespace {

constexpr int MAX_SHORT_DESCRIPTION_LENGTH = 2000;
/// The app scales to 2000 before it uploads. A small file can hold a huge picture, so this is what
/// bounds the memory and the time that decoding takes.
constexpr int MAX_UPLOAD_SIDE = 4096;

User IdentifyHost(const Call& _call) {
  User user = _call.Identify().user;
  Require(user.mayHost, "not_workshop_host");
  return user;
}

Gallery::Print PictureField(const Call& _call, int _minSide) {
  return Found(Gallery::Develop(_call.Bytes("imageUpload"), _minSide, MAX_UPLOAD_SIDE),
               "invalid_image");
}

/// Other players' apps hand this to their desktop to open, so it has to be a web address.
std::string LinkField(const Call& _call) {
  std::string link = _call.Line("linkURL", MAX_URL_LENGTH);
  link.erase(0, link.find_first_not_of(' '));
  link.erase(link.find_last_not_of(' ') + 1);
  if (link.empty()) return link;
  if (link.find("://") == std::string::npos) link = "https://" + link;
  if (!HostOfWebAddress(link)) throw Invalid("linkURL");
  return link;
}

}  // namespace

Reply UploadCustomPuzzle(const Call& _call) {
  Puzzle puzzle;
  puzzle.creatorID = IdentifyHost(_call).id;
  puzzle.creationTime = _call.now;
  puzzle.texts = {.title = _call.Line("title", MAX_TITLE_LENGTH),
                  .artist = _call.Line("artist", MAX_TITLE_LENGTH),
                  .shortDescription = _call.Text("shortDesc", MAX_SHORT_DESCRIPTION_LENGTH),
                  .linkUrl = LinkField(_call)};
  if (puzzle.texts.title.empty()) throw Invalid("title");
  const Gallery::Print print = PictureField(_call, Gallery::MIN_PUZZLE_SIDE);

  return _call.store.Write([&](Tables& _db) {
    Require(std::ssize(_db.puzzles.CreatedBy(puzzle.creatorID)) < MAX_LIST_LENGTH,
            "too_many_puzzles");
    return Reply::Success().Object("puzzle",
                                   DescribePuzzle(_call.gallery.AddPuzzle(_db, puzzle, print)));
  });
}

Reply DeleteCustomPuzzle(const Call& _call) {
  const int userID = _call.Identify().user.id;
  const int puzzleID = _call.Int("puzzle_id");
  _call.store.Write([&](Tables& _db) {
    // The same answer for another's puzzle as for none, or the secret ids could be probed here.
    const std::optional<Puzzle> puzzle = _db.puzzles.Find(puzzleID);
    Require(puzzle && puzzle->creatorID == userID, "puzzle_not_found");
    _db.puzzles.Remove(puzzleID);
  });
  _call.gallery.DeletePicturesOf(puzzleID);
  return Reply::Success();
}

Reply UploadWorkshopImage(const Call& _call) {
  const int userID = IdentifyHost(_call).id;
  _call.store.Read([&](Tables& _db) { HostedWorkshop(_call, _db, userID); });
  const std::string baseUrl = _call.BaseUrl();
  const Gallery::Print print = PictureField(_call, 1);
  const auto bytes = static_cast<std::int64_t>(print.picture.size());
  const StorageLimits& limits = _call.settings.storage;
  return _call.store.Write([&](Tables& _db) {
    const Workshop workshop = HostedWorkshop(_call, _db, userID);
    const Workshops::PictureUse use = _db.workshops.PicturesOf(userID);
    Require(use.count < limits.workshopPictures && use.bytes + bytes <= limits.workshopPictureBytes,
            "too_many_images");
    const std::string path = _call.gallery.AddWorkshopPicture(print);
    _db.workshops.AddPicture(workshop.id, userID, path, bytes);
    return Reply::Success().Text("url", baseUrl + path);
  });
}

void DeleteRemovedPicture(const Call& _call, int _workshopID, std::string_view _url) {
  const std::optional<std::string> path = Gallery::WorkshopPicturePath(_url);
  if (!path) return;
  const bool removed = _call.store.Write([&](Tables& _db) {
    // The same picture may be in the list more than once.
    for (const std::string& listed : _db.workshops.ImageUrls(_workshopID)) {
      if (Gallery::WorkshopPicturePath(listed) == path) return false;
    }
    return _db.workshops.RemovePicture(_workshopID, *path);
  });
  // Only once nothing names it: a file that a listed picture needs is never missing.
  if (removed) _call.gallery.DeleteWorkshopPicture(*path);
}

}  // namespace piecemeal::server
