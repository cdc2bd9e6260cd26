/*
 * Checks a typed join code on the device before it is used, and shows the first objection in the
 * dialog.
 */
#include "shell/join_code_rules.h"

#include <algorithm>

#include "link/network.h"
#include "shell/requestor.h"
#include "shell/shell.h"

namespace piecemeal {
namespace {

constexpr int JOIN_CODE_LENGTH = 6;

/// The term for the first rule that the code breaks, or null.
const char* Objection(const QString& _code, bool _linked) {
  if (_code.isEmpty()) return "Messages/enter_join_code";
  if (_code.size() < JOIN_CODE_LENGTH) return "Messages/code_not_long_enough";
  // "AB 12C" has six characters but fails here, because only the blanks around a code are trimmed.
  if (!std::ranges::all_of(_code, [](QChar _c) { return _c.isLetter() || _c.isDigit(); })) {
    return "Messages/codes_contain";
  }
  // The link is checked last, so a mistyped code is reported as such even when offline.
  return _linked ? nullptr : "Messages/cant_connect_multiplayer_please_check";
}

}  // namespace

std::optional<QString> ApplyJoinCodeRules(Shell& _shell, const QString& _typed) {
  const QString code = _typed.trimmed();
  const char* objection = Objection(code, _shell.network.SocketReady());
  if (!objection) return code;
  _shell.requestor.ShowTerm(objection);
  return std::nullopt;
}

}  // namespace piecemeal
