/*
 * Looks up a term through the language service, then fills its placeholders.
 */
#include "shell/shell.h"

#include "shell/language.h"

namespace piecemeal {

QString Shell::Translate(const QString& _term, const Substitutions& _substitutions) const {
  return Substitute(language.Translate(_term), _substitutions);
}

}  // namespace piecemeal
