/*
 * Judges what was typed into an account form and returns the first fault, or nothing when the form
 * may be sent. Fields are checked in the order they stand in, and the caller decides how to show
 * the term.
 */
#include "accounts/form_checks.h"

#include "shell/state/account.h"

namespace piecemeal {

namespace {

using enum FormFault::Field;

constexpr int MIN_PASSWORD_LENGTH = 8;
constexpr int MAX_PASSWORD_LENGTH = 20;

}  // namespace

std::optional<FormFault> CheckLogIn(const Account& _account, const QString& _username_or_email,
                                    const QString& _password) {
  if (_username_or_email.isEmpty()) {
    return FormFault{First, "Messages/enter_your_username_or_email"};
  }
  // The comparison is exact, so the same name in other capitals passes and is left to the log-in
  // itself.
  if (_username_or_email == _account.username || _username_or_email == _account.email) {
    return FormFault{First, "Messages/already_logged_in"};
  }
  if (_password.isEmpty()) return FormFault{Second, "Messages/enter_password"};
  return std::nullopt;
}

std::optional<FormFault> CheckNewPassword(const QString& _password, const QString& _repetition) {
  // Both bounds are allowed: 8 and 20 pass, 7 and 21 do not. QString counts UTF-16 units, so most
  // emoji count as two.
  if (_password.size() < MIN_PASSWORD_LENGTH || _password.size() > MAX_PASSWORD_LENGTH) {
    return FormFault{First, "Messages/password_required_length"};
  }
  if (_password != _repetition) return FormFault{Second, "Messages/password_doesnt_match"};
  return std::nullopt;
}

}  // namespace piecemeal
