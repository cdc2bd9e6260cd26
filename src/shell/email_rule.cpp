#include "shell/email_rule.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace piecemeal {

namespace {

/// No mail system carries a longer one. The limit is also what keeps the check quick.
constexpr int MAX_EMAIL_LENGTH = 254;
constexpr int MAX_LABEL_LENGTH = 63;

/// Nothing for a name that no domain can have.
std::optional<QString> AsciiDomain(const QString& _domain) {
  const bool ascii = std::ranges::all_of(_domain, [](QChar _c) { return _c.unicode() < 0x80; });
  const QString mapped = ascii ? _domain : QString::fromLatin1(QUrl::toAce(_domain));
  const bool labelsFit = std::ranges::all_of(mapped.split('.'), [](const QString& _label) {
    return !_label.isEmpty() && _label.size() <= MAX_LABEL_LENGTH;
  });
  return labelsFit ? std::optional(mapped) : std::nullopt;
}

}  // namespace

bool IsValidEmail(const QString& _email) {
  // Each repetition can match a text in only one way, so a near miss cannot backtrack for long.
  static const QRegularExpression ADDRESS(
      R"re(\A (?: ".+?(?<!\\)"                            # a quoted name
                | [0-9a-z] (?: \.(?!\.) | [-!\#$%&'*+/=?^`{}|~\w] )* (?<=[0-9a-z]) )
           @  (?: \[ (?:[0-9]{1,3}\.){3} [0-9]{1,3} \]    # a numeric host
                | (?: [0-9a-z][-0-9a-z]*\. )+ [0-9a-z][-0-9a-z]{0,22}[0-9a-z] ) \z)re",
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::ExtendedPatternSyntaxOption |
          QRegularExpression::UseUnicodePropertiesOption);

  const qsizetype domainStart = _email.indexOf('@') + 1;
  if (domainStart == 0 || _email.size() > MAX_EMAIL_LENGTH) return false;
  const std::optional<QString> domain = AsciiDomain(_email.mid(domainStart));
  return domain && ADDRESS.match(_email.left(domainStart) + *domain).hasMatch();
}

}  // namespace piecemeal
