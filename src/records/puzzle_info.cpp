/*
 * Builds a catalogue record from a reply and produces the texts shown for it. The title and both
 * descriptions share one lookup, which asks the translator for a term made from the puzzle's id
 * and falls back to the record's own field. The box caption uses no translator: it is put together
 * from the artist's name or a default.
 */
#include "records/puzzle_info.h"

#include "base/json.h"
#include "records/decoders.h"
#include "records/translator.h"

namespace piecemeal {

namespace {

QString Localized(const Translator& _translator, const char* _prefix, int _id,
                  const QString& _fallback) {
  const QString term = _prefix + QString::number(_id);
  const QString text = _translator.Translate(term);
  // Getting the term itself back means that the language has no text: for puzzle 12,
  // "Descriptions/title_12" in return selects the record's title.
  return text == term ? _fallback : text;
}

}  // namespace

// Every field is set from the reply, so the header's defaults, such as `LIBRARY_CREATOR`, apply
// only to a default-made record.
PuzzleInfo::PuzzleInfo(const Json& _json)
    : id(_json["id"].Int()),
      title(_json["title"].Text()),
      artist(_json["artist"].Text()),
      description(_json["description"].Text()),
      short_description(_json["short_description"].Text()),
      link_text(_json["link_text"].Text()),
      link_url(_json["link_url"].Text()),
      owner_id(_json["owner_id"].Int()),
      tags(SplitIntList(_json["tags"].Text())),
      order_index(_json["order_index"].Int()),
      creation_time(_json["creation_time"].Double()),
      activation_time(_json["activation_time"].Double()),
      width(_json["width"].Int()),
      height(_json["height"].Int()),
      retired(_json["retired"].Bool()),
      removed(_json["removed"].Bool()),
      custom_creator_id(_json["custom_creator_id"].Int()),
      image_version(_json["image_version"].Int64()) {}

QString PuzzleInfo::GetTitle(const Translator& _translator) const {
  return Localized(_translator, "Descriptions/title_", id, title);
}

QString PuzzleInfo::GetDescription(const Translator& _translator) const {
  return Localized(_translator, "Descriptions/desc_", id, description);
}

QString PuzzleInfo::GetShortDescription(const Translator& _translator) const {
  return Localized(_translator, "Descriptions/short_desc_", id, short_description);
}

QString PuzzleInfo::GetArtistText(const QString& _color, const QString& _defaultArtistName) const {
  const QString& name = artist.isEmpty() ? _defaultArtistName : artist;
  // `front()` needs a character, so the test for an empty name comes first.
  const bool vowel = !name.isEmpty() && QStringView(u"aeiouAEIOU").contains(name.front());
  // The three arguments go in together in one pass, so a "%1" inside a name stays as it is.
  return QStringLiteral(R"(<font color="#%1">%2</font> %3 <font color="#%1">Puzzle</font>)")
      .arg(_color, vowel ? "An" : "A", name.toHtmlEscaped());
}

}  // namespace piecemeal
