#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace piecemeal {

class Json;
class Translator;

/// One picture of the catalogue.
struct PuzzleInfo {
  /// The `custom_creator_id` of a puzzle of the public library.
  static constexpr int LIBRARY_CREATOR = -1;

  PuzzleInfo() = default;
  explicit PuzzleInfo(const Json& _json);

  void CopyFrom(const PuzzleInfo& _puzzleInfo) { *this = _puzzleInfo; }

  /// Each prefers the language's own text for this puzzle to the record's.
  QString GetTitle(const Translator& _translator) const;
  QString GetDescription(const Translator& _translator) const;
  QString GetShortDescription(const Translator& _translator) const;

  /// A box's caption, "An Ursula Puzzle", as styled text with the name escaped. The words around
  /// the name have `_color`, six hexadecimal digits.
  QString GetArtistText(const QString& _color, const QString& _defaultArtistName) const;

  /// The featured artist's puzzles get a word on the artist, and a link even if they have none.
  bool IsByFeaturedArtist() const { return artist.contains("Druv"); }
  /// Where the puzzle can be bought or seen; empty if nowhere.
  QString GetLink(const QString& _featuredArtistUrl) const {
    return link_url.isEmpty() && IsByFeaturedArtist() ? _featuredArtistUrl : link_url;
  }

  int id = 0;
  QString title;
  QString artist;
  QString description;
  QString short_description;
  QString link_text;
  QString link_url;
  int owner_id = 0;
  std::vector<int> tags;
  int order_index = 0;
  double creation_time = 0;
  double activation_time = 0;
  /// Of the picture, in pixels.
  int width = 0;
  int height = 0;
  /// No longer listed, though its instances can still be played.
  bool retired = false;
  bool removed = false;
  int custom_creator_id = LIBRARY_CREATOR;
  std::int64_t image_version = 0;
};

/// Records are shared: rows, lists and the open puzzle all see the same object change.
using PuzzleRef = std::shared_ptr<PuzzleInfo>;

}  // namespace piecemeal
