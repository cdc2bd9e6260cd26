#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/store/records.h"

namespace piecemeal::server {

struct Tables;

/// The picture files in the data folder, which are the only files that are served. Every one is a
/// JPEG that was encoded here, so nothing that came in, hidden or not, goes out again.
class Gallery {
 public:
  static constexpr std::string_view PICTURES = "puzzle_images";
  static constexpr std::string_view THUMBNAILS = "puzzle_thumbnails";
  static constexpr std::string_view WORKSHOP_PICTURES = "workshop_images";

  /// The app takes a picture much smaller than this for a broken download.
  static constexpr int MIN_PUZZLE_SIDE = 64;

  /// A picture that is ready to be stored.
  struct Print {
    std::string picture;
    std::string thumbnail;
    int width = 0;
    int height = 0;
  };

  /// Makes an upright print of a JPEG or PNG file; this is slow. Nothing when the bytes are no
  /// picture, or when its header names a side outside the bounds.
  static std::optional<Print> Develop(std::string_view _bytes, int _minSide, int _maxSide);

  explicit Gallery(std::filesystem::path _dataFolder) : folder(std::move(_dataFolder)) {}

  /// Adds the puzzle to the catalogue and returns it with its id and size. The files are on the
  /// disk before the transaction can commit, so no puzzle is ever without them.
  Puzzle AddPuzzle(Tables& _db, Puzzle _puzzle, const Print& _print);
  void DeletePicturesOf(int _puzzleID);

  /// Returns the path under the base URL, which cannot be guessed.
  std::string AddWorkshopPicture(const Print& _print);
  /// The path under the base URL of the workshop picture at this address, if it is one of ours.
  static std::optional<std::string> WorkshopPicturePath(std::string_view _url);
  void DeleteWorkshopPicture(std::string_view _path);

  /// Where the picture with this URL path would be; nothing for a path that is not a picture's.
  std::optional<std::filesystem::path> FileAt(std::string_view _urlPath) const;

 private:
  void Write(const std::string& _path, std::string_view _bytes) const;

  std::filesystem::path folder;
};

}  // namespace piecemeal::server
