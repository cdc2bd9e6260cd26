/*
 * Checks and normalises text by decoding UTF-8 bytes to a QString and looking at its 16-bit units.
 * Decode doesn't fail: malformed bytes become replacement characters, which only LengthInUnits
 * looks for. IsEmailAddress builds on two of the other checks, so a change to those also changes
 * which addresses pass.
 */
#include "server/store/text.h"

#include <QString>
#include <QUrl>
#include <algorithm>

namespace piecemeal::server {
namespace {

QString Decode(std::string_view _text) {
  return QString::fromUtf8(_text.data(), std::ssize(_text));
}

bool IsControl(QChar _character) {
  const QChar::Category category = _character.category();
  return category == QChar::Other_Control || category == QChar::Separator_Line ||
         category == QChar::Separator_Paragraph;
}

}  // namespace

std::optional<int> LengthInUnits(std::string_view _text) {
  const QString text = Decode(_text);
  // A replaced byte doesn't encode back to itself, so a difference means malformed input. The
  // result counts units, not bytes: an emoji of four bytes gives 2.
  if (text.toStdString() != _text) return std::nullopt;
  return static_cast<int>(text.size());
}

std::string FoldCase(std::string_view _text) {
  // Composing after folding gives É the same key whether it came as one character or as E with a
  // combining accent.
  return Decode(_text).toCaseFolded().normalized(QString::NormalizationForm_C).toStdString();
}

bool IsBlank(std::string_view _text) {
  // True for empty text too. Format characters such as the zero-width space count as blank because
  // they show nothing.
  return std::ranges::all_of(Decode(_text), [](QChar _character) {
    return _character.isSpace() || _character.category() == QChar::Other_Format;
  });
}

bool HasControlCharacters(std::string_view _text) {
  return std::ranges::any_of(Decode(_text), IsControl);
}

std::string Excerpt(std::string_view _bytes, int _maxUnits) {
  QString text = Decode(_bytes).left(_maxUnits);
  std::ranges::replace_if(text, IsControl, QChar(' '));
  return text.toStdString();
}

bool IsEmailAddress(std::string_view _text) {
  constexpr std::size_t MAX_LENGTH = 254;
  const std::size_t at = _text.find('@');
  // Without an @, at is npos and passes at > 0, so it is the count that turns such text down.
  // LengthInUnits serves here only as the check for UTF-8.
  return _text.size() <= MAX_LENGTH && std::ranges::count(_text, '@') == 1 && at > 0 &&
         at + 1 < _text.size() && _text.find_first_of(" <>(),;:\"\\") == std::string_view::npos &&
         LengthInUnits(_text) && !HasControlCharacters(_text);
}

std::optional<std::string> HostOfWebAddress(std::string_view _text) {
  const QUrl url(Decode(_text));
  const bool isWeb = url.scheme() == u"http" || url.scheme() == u"https";
  if (!url.isValid() || !isWeb || url.host().isEmpty()) return std::nullopt;
  return url.host().toStdString();
}

}  // namespace piecemeal::server
