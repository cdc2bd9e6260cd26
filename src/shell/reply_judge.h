#pragma once

#include <QString>
#include <map>
#include <optional>
#include <source_location>

#include "link/reply.h"
#include "shell/shell.h"

namespace piecemeal {

class Translator;

/// From the "message" code of a refusal to the term that explains it.
using MessageTerms = std::map<QString, QString>;

/// What to tell the user about a refusal whose code has no term.
struct Unlisted {
  enum class Kind { Code, Body, Term, Silence };

  /// "Error 'the_code'"
  static Unlisted ShowCode() { return {Kind::Code}; }
  /// "Unknown error", and the whole reply.
  static Unlisted ShowBody() { return {Kind::Body}; }
  static Unlisted ShowTerm(QString _term) { return {Kind::Term, std::move(_term)}; }
  static Unlisted ShowNothing() { return {Kind::Silence}; }

  Kind kind;
  QString term = {};
};

/// The one way to judge a reply of the web service.
class ReplyJudge {
 public:
  ReplyJudge(const Translator& _translator, Requestor& _requestor)
      : translator(_translator), requestor(_requestor) {}

  /// True for a success. Anything else is explained in the dialog.
  bool Accept(const Reply& _reply, const MessageTerms& _terms = {},
              const Unlisted& _unlisted = Unlisted::ShowCode(),
              const Substitutions& _substitutions = {},
              std::source_location _caller = std::source_location::current()) const;

  /// The text that `Accept` would show for a reply that is no success.
  std::optional<QString> Explain(const Reply& _reply, const MessageTerms& _terms = {},
                                 const Unlisted& _unlisted = Unlisted::ShowCode(),
                                 const Substitutions& _substitutions = {}) const;

 private:
  QString UnknownError(const Reply& _reply) const;

  const Translator& translator;
  Requestor& requestor;
};

}  // namespace piecemeal
