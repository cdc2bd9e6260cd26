/*
 * Runs IsValidEmail over one list of addresses that it must accept and one that it must refuse,
 * naming the address that fails.
 */
#include "shell/email_rule.h"

#include <QStringList>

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
  // A space is refused here but accepted above inside quotes. The 64 x's are one more than a
  // domain label may have.
  const QStringList emails = {
      "", "  ", "ann", "ann@", "@a.org", " ann@a.org", "ann@a.org ", "ann@a.org\n",
      "ann..lee@a.org", "ann.@a.org", "_ann@a.org", "ann@a", "ann@a.b", "ann@a..org", "ann@-a.org",
      "ann@a@b.org", "ann@mü ller.de", "ann@[1.2.3]", R"("ann\"@a.org)",
      "ann@a." + QString(25, 'x'), "ann@" + QString(64, 'x') + ".org",
      // These two would keep a careless pattern busy for years.
      "a@" + QString("aaaaaaaa.").repeated(25) + '!', '"' + QString("\"@a").repeated(1'000'000)};
  for (const QString& email : emails) {
    // Cut short because the last address has three million characters.
    EXPECT_FALSE(IsValidEmail(email)) << email.left(80).toStdString();
  }
}

}  // namespace

}  // namespace piecemeal
