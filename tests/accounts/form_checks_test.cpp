#include "accounts/form_checks.h"

#include <gtest/gtest.h>

namespace piecemeal {

namespace {

TEST(EmailCheck, TakesWhatMailCanReach) {
  for (const QString email :
       {"a@b.co", "Ann.Lee+puzzles@mail.Example.ORG", "o'neil_#1@a-b.museum", "jörg@müller.de",
        "ann@пример.рф", "ann@例え.jp", R"("ann @ lee"@a.org)", "ann@[192.168.0.1]"}) {
    EXPECT_TRUE(IsValidEmail(email)) << email.toStdString();
  }
}

TEST(EmailCheck, RefusesTheRest) {
  const QStringList emails = {
      "", "  ", "ann", "ann@", "@a.org", " ann@a.org", "ann@a.org ", "ann@a.org\n",
      "ann..lee@a.org", "ann.@a.org", "_ann@a.org", "ann@a", "ann@a.b", "ann@a..org", "ann@-a.org",
      "ann@a@b.org", "ann@mü ller.de", "ann@[1.2.3]", R"("ann\"@a.org)",
      "ann@a." + QString(25, 'x'), "ann@" + QString(64, 'x') + ".org",
      // These two would keep a careless pattern busy for years.
      "a@" + QString("aaaaaaaa.").repeated(25) + '!', '"' + QString("\"@a").repeated(1'000'000)};
  for (const QString& email : emails) {
    EXPECT_FALSE(IsValidEmail(email)) << email.left(80).toStdString();
  }
}

TEST(PasswordCheck, WantsEightToTwentyUnitsTypedTwice) {
  const auto fault = [](const QString& _password, const QString& _again) {
    return CheckNewPassword(_password, _again).value_or(FormFault{}).term;
  };
  for (const int length : {7, 8, 20, 21}) {
    const QString password(length, 'x');
    EXPECT_EQ(fault(password, password),
              length == 7 || length == 21 ? "Messages/password_required_length" : "");
  }
  EXPECT_EQ(fault("1234567 ", "1234567"), "Messages/password_doesnt_match");
}

}  // namespace

}  // namespace piecemeal
