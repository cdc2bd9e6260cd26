#pragma once

#include <QString>
#include <optional>

// What the account forms check before they ask the web service.

namespace piecemeal {

class Account;

/// The first thing wrong with a form of two fields, and which of them it concerns.
struct FormFault {
  enum class Field { First, Second };

  Field field;
  QString term;
};

/// The fields are the name or e-mail address, and the password.
std::optional<FormFault> CheckLogIn(const Account& _account, const QString& _username_or_email,
                                    const QString& _password);

std::optional<FormFault> CheckNewPassword(const QString& _password, const QString& _repetition);

}  // namespace piecemeal
