/*
 * Checks the rules for a new password: its length limits and its repetition.
 */
#include "accounts/form_checks.h"

#include <gtest/gtest.h>

namespace piecemeal {

namespace {

TEST(PasswordCheck, WantsEightToTwentyUnitsTypedTwice) {
  const auto fault = [](const QString& _password, const QString& _again) {
    return CheckNewPassword(_password, _again).value_or(FormFault{}).term;
  };
  for (const int length : {7, 8, 20, 21}) {
    const QString password(length, 'x');
    EXPECT_EQ(fault(password, password),
              length == 7 || length == 21 ? "Messages/password_required_length" : "");
  }
  // The trailing space counts, so the first has 8 units and passes the length check.
  EXPECT_EQ(fault("1234567 ", "1234567"), "Messages/password_doesnt_match");
}

}  // namespace

}  // namespace piecemeal
