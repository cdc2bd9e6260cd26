/*
 * Turns the compact lists and maps of a reply into containers, item by item. One integer parser
 * serves both readers of numbers and tells a failure apart from a real 0; they stop at the first
 * item it refuses and return what they had. Texts need no parsing, so that reader takes them as
 * they come.
 */
#include "records/decoders.h"

#include <QStringTokenizer>
#include <optional>

#include "base/json.h"
#include "base/log.h"

namespace piecemeal {

namespace {

/// The last of these pieces is the whole rest of the text.
constexpr int MAX_LIST_PIECES = 1000;

std::optional<int> ParseInt(QStringView _text) {
  bool parsed = false;
  const int value = _text.toInt(&parsed);
  return parsed ? std::optional(value) : std::nullopt;
}

}  // namespace

std::vector<int> SplitIntList(const QString& _intList) {
  std::vector<int> values;
  for (QStringView piece : QStringTokenizer(_intList, u',', Qt::SkipEmptyParts)) {
    // With 999 values read, the next piece is stretched to the end of the text. A 1000th number
    // that ends the text still parses; if more follow, the piece holds a comma, fails, and 999
    // values come back.
    const bool last = std::ssize(values) == MAX_LIST_PIECES - 1;
    if (last) piece = QStringView(piece.begin(), _intList.constEnd() - piece.begin());
    const std::optional<int> value = ParseInt(piece);
    if (!value) break;
    values.push_back(*value);
  }
  return values;
}

std::map<int, int> ReadIntIntDictionary(const Json& _json) {
  std::map<int, int> pairs;
  for (const auto& [keyText, node] : _json.Members()) {
    const std::optional<int> key = ParseInt(QString::fromStdString(keyText));
    const std::optional<int> value = ParseInt(node.Text());
    if (!key || !value) {
      Log::Warning("ReadIntIntDictionary(): Error parsing integer.");
      break;
    }
    // The first entry wins when two keys give one number, as "7" and "07" do.
    pairs.emplace(*key, *value);
  }
  return pairs;
}

QStringList ReadStringArray(const Json& _json) {
  QStringList texts;
  for (const Json& item : _json.Items()) texts << item.Text();
  return texts;
}

}  // namespace piecemeal
