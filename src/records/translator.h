#pragma once

#include <QString>

namespace piecemeal {

/// What a record needs in order to show itself in the user's language.
class Translator {
 public:
  virtual ~Translator() = default;

  /// The term's text, or the term itself when it has none.
  virtual QString Translate(const QString& _term) const = 0;
};

}  // namespace piecemeal
