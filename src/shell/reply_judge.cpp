/*
 * Tells successes of the web service from other replies, and words the latter for the user. Accept
 * hands whatever is no success to Explain, which tests for no answer, then for a body without
 * JSON, then for a known code, and shows the text it gets back.
 */
#include "shell/reply_judge.h"

#include "base/log.h"
#include "shell/language.h"
#include "shell/requestor.h"

namespace piecemeal {

namespace {

/// A proxy's error page can be of any length, and may echo the address with its credentials.
QString Quotable(std::string_view _text) {
  constexpr std::size_t MAX_QUOTED_BYTES = 1000;
  const QString quoted =
      QString::fromStdString(Log::MaskCredentials(_text.substr(0, MAX_QUOTED_BYTES)));
  // The original length decides, since masking may change that of the quoted part: 1000 bytes get
  // no mark, 1001 do.
  return _text.size() > MAX_QUOTED_BYTES ? quoted + u'…' : quoted;
}

}  // namespace

bool ReplyJudge::Accept(const Reply& _reply, const MessageTerms& _terms, const Unlisted& _unlisted,
                        const Substitutions& _substitutions, std::source_location _caller) const {
  if (_reply.Succeeded()) return true;
  if (const auto message = Explain(_reply, _terms, _unlisted, _substitutions)) {
    // Passing the caller on makes the dialog's details name the code that judged the reply.
    requestor.ShowMessage(*message, _caller);
  }
  return false;
}

std::optional<QString> ReplyJudge::Explain(const Reply& _reply, const MessageTerms& _terms,
                                           const Unlisted& _unlisted,
                                           const Substitutions& _substitutions) const {
  if (_reply.Unanswered()) return translator.Translate("Messages/cant_connect_please_check");
  if (!_reply.json) return UnknownError(_reply);
  // A listed code wins over `_unlisted`, and its text alone gets the substitutions.
  if (const auto listed = _terms.find(_reply.Message()); listed != _terms.end()) {
    return Substitute(translator.Translate(listed->second), _substitutions);
  }
  switch (_unlisted.kind) {
    case Unlisted::Kind::Code:
      return translator.Translate("Messages/error") + " '" + Quotable(_reply["message"].Utf8()) +
             "'";
    case Unlisted::Kind::Body: return UnknownError(_reply);
    case Unlisted::Kind::Term: return translator.Translate(_unlisted.term);
    case Unlisted::Kind::Silence: break;
  }
  // Silence ends here, and Accept then returns false without a dialog.
  return std::nullopt;
}

QString ReplyJudge::UnknownError(const Reply& _reply) const {
  return translator.Translate("Messages/unknown_error") + ' ' + Quotable(_reply.http.body);
}

}  // namespace piecemeal
