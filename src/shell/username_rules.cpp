/*
 * Tidies a typed username and answers with a new name, a restore, or neither when it equals the
 * account's.
 */
#include "shell/username_rules.h"

#include <QRegularExpression>

#include "base/log.h"
#include "shell/requestor.h"
#include "shell/state/account.h"

namespace piecemeal {

UsernameEdit ApplyUsernameRules(Shell& _shell, const QString& _typed) {
  static const QRegularExpression RUN_OF_BLANKS("[ ]{2,}");
  Log::Info("Username edited");
  // "  Ann   Lee " becomes "Ann Lee".
  const QString name = _typed.trimmed().replace(RUN_OF_BLANKS, " ");
  if (name == _shell.account.username) return {};
  if (name.isEmpty()) return {.restore = true};
  // Counts UTF-16 units, so most emoji take at least two.
  if (name.size() > MAX_USERNAME_LENGTH) {
    _shell.requestor.ShowMessage(_shell.Translate(
        "Messages/username_max_length", {{"max_length", QString::number(MAX_USERNAME_LENGTH)}}));
    return {.restore = true};
  }
  return {.newName = name};
}

}  // namespace piecemeal
