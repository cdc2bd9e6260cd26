/*
 * Tests how an account's mail address is changed, removed and won back when somebody else holds
 * its account ID. For an account with a password, change_email only sends mail; the address
 * changes when a mailed link is followed, and a link sent to the old address can undo that. The
 * helpers read the server's outbox for links and temporary passwords, and learn the current
 * address through a log-in with Ann's own password. The thief keeps the account ID from the
 * set-up, while each later log-in creates another.
 */
#include <regex>

#include "base/atomic_file.h"
#include "web_fixture.h"

namespace piecemeal {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr const char* ANN = "ann@example.org";
constexpr const char* THIEF = "thief@example.org";

/// Ann has a password. Whoever else holds her account id holds nothing more.
class EmailAddress : public WebFixture {
 protected:
  // The order matters: registering is what gives Ann the account ID that is then copied. It is a
  // copy, so a later log-in by Ann does not renew the thief's.
  EmailAddress() {
    Register(ann, ANN);
    thief.accountID = ann.accountID;
  }

  // Oldest first, so back() is the newest. The match takes in the line breaks around the whole To
  // line, which keeps out mails that only mention the address in their text.
  std::vector<std::string> MailsTo(const std::string& _address) const {
    std::vector<std::string> mails;
    for (const std::string& mail : server.Outbox()) {
      if (mail.find("\r\nTo: <" + _address + ">\r\n") != std::string::npos) mails.push_back(mail);
    }
    return mails;
  }

  /// Follows the link in the newest mail to the address, as its reader would.
  int FollowLink(const std::string& _address) {
    const std::vector<std::string> mails = MailsTo(_address);
    // Without a mail the result is 0, which is no HTTP status and so equals neither 200 nor 404.
    return mails.empty() ? 0 : Follow(browser, LinkIn(mails.back()));
  }

  // Logs in by name, so it works whatever the address is, but only while the account is called Ann
  // and PASSWORD is valid. If not, it returns a text that equals no address. Every successful call
  // leaves another log-in behind.
  std::string AddressOfAnn() {
    WebUser device = Device("a-fresh-device");
    if (LogIn(device, "Ann", PASSWORD) != "success") return "cannot log in";
    return device.Connect()["email"].Utf8();
  }

  /// Every temporary password that reached the address.
  std::vector<std::string> PasswordsMailedTo(const std::string& _address) const {
    std::vector<std::string> passwords;
    const std::regex label("Temporary password: (\\S+)");
    for (const std::string& mail : MailsTo(_address)) {
      std::smatch found;
      // Mails without a temporary password are passed over, so the list can be shorter than that
      // of the mails.
      if (std::regex_search(mail, found, label)) passwords.push_back(found[1]);
    }
    return passwords;
  }

  WebUser thief = Device("device-of-the-thief");
  WebUser browser = Device("a-browser");
  WebUser laptop = Device("laptop-of-ann");
};

TEST_F(EmailAddress, AStolenAccountIdCannotLockTheOwnerOut) {
  // Everything that the id alone can do, done by the thief who also reads the new mailbox.
  ASSERT_EQ(thief.Get("change_email", {{"email", THIEF}}).Outcome(), "success");
  EXPECT_EQ(thief.Get("reset_password", {{"email", THIEF}}).Outcome(), "account_email_mismatch")
      << "not before the new address has confirmed";
  FollowLink(THIEF);
  EXPECT_EQ(AddressOfAnn(), THIEF);
  ASSERT_EQ(thief.Get("reset_password", {{"email", THIEF}}).Outcome(), "success");
  EXPECT_THAT(MailsTo(THIEF).back(), HasSubstr("went to the address that it had before"));

  WebUser thiefsDevice = Device("another-device-of-the-thief");
  // The list is expected to be empty. The loop has work to do only if a password did reach the new
  // address, and the check after it then shows whether that opened the account.
  for (const std::string& password : PasswordsMailedTo(THIEF)) {
    LogIn(thiefsDevice, THIEF, password);
  }
  EXPECT_NE(thiefsDevice.Connect()["userID"].Int(), ann.id);
  EXPECT_THAT(PasswordsMailedTo(THIEF), IsEmpty());
  EXPECT_EQ(LogIn(ann, "Ann", PASSWORD), "success") << "her own password still works";

  // Ann was told at her own address, and takes it back; the stolen id ends with that.
  const std::vector<std::string> toAnn = MailsTo(ANN);
  // The first was sent when the change was asked for and carries the link that undoes it; the
  // second is the reset that was asked for from the new address.
  ASSERT_EQ(toAnn.size(), 2);
  EXPECT_THAT(toAnn[0], HasSubstr(THIEF));
  EXPECT_THAT(toAnn[1], HasSubstr("Temporary password: "));
  ASSERT_EQ(Follow(browser, LinkIn(toAnn[0])), 200);
  EXPECT_EQ(AddressOfAnn(), ANN);
  const int annID = ann.id;
  EXPECT_NE(thief.Connect()["userID"].Int(), annID);
  EXPECT_NE(ann.Connect()["userID"].Int(), annID) << "every device logs in again";
  EXPECT_EQ(Follow(browser, LinkIn(toAnn[0])), 404) << "once only";
  // The undo also voids the temporary password mailed before it, though no hour has passed. Her
  // own password is untouched.
  EXPECT_EQ(LogIn(ann, "Ann", PasswordsMailedTo(ANN).back()), "incorrect_password");
  EXPECT_EQ(LogIn(ann, "Ann", PASSWORD), "success");
}

TEST_F(EmailAddress, ANewAddressCountsOnceItsNewestLinkIsFollowedWithinADay) {
  const auto ask = [&](const std::string& _email) {
    EXPECT_EQ(ann.Get("change_email", {{"email", _email}}).Outcome(), "success");
    return LinkIn(MailsTo(_email).back());
  };
  const std::string late = ask("late@example.org");
  // A day is 86,400 seconds, so this is one second too late.
  clock.Advance(86'401);
  EXPECT_EQ(Follow(browser, late), 404);

  const std::string replaced = ask("first@example.org");
  // Asking again replaces the earlier request. The first link stays dead even though this newer
  // one is refused in the end.
  const std::string taken = ask("taken@example.org");
  Register(bob, "taken@example.org");
  // The address was free when Ann asked and Bob registered it afterwards, so it has to be checked
  // again when the link is followed.
  EXPECT_EQ(Follow(browser, taken), 403);
  EXPECT_EQ(Follow(browser, replaced), 404);
  EXPECT_EQ(AddressOfAnn(), ANN);

  ann.Get("reset_password", {{"email", ANN}});
  // Fetched while the old address still counts, to show further down that the change of address
  // voids it within its hour.
  const std::string temporary = PasswordsMailedTo(ANN).back();
  const std::string good = ask("new@example.org");
  // The token is what follows the first equals sign of the link. Both database files are searched
  // for it, as it may be in either.
  const std::string token = good.substr(good.find('=') + 1);
  for (const char* file : {"piecemeal.db", "piecemeal.db-wal"}) {
    EXPECT_THAT(ReadWholeFile(server.DataFolder() / file).value(), Not(HasSubstr(token)))
        << "only a hash of the token is kept";
  }
  EXPECT_EQ(Follow(browser, good), 200);
  EXPECT_EQ(Follow(browser, good), 404);
  EXPECT_EQ(AddressOfAnn(), "new@example.org");
  EXPECT_EQ(LogIn(laptop, "Ann", temporary), "incorrect_password")
      << "what went to the old mailbox is void";

  EXPECT_EQ(bob.Get("change_email", {{"email", "new@example.org"}}).Outcome(), "email_taken");
  // Eve has no password, so her address is set at once and no link is needed.
  EXPECT_EQ(eve.Get("change_email", {{"email", "eve@example.org"}}).Outcome(), "success");
  EXPECT_EQ(eve.Connect()["email"].Utf8(), "eve@example.org") << "a guest's is only a label";
}

TEST_F(EmailAddress, AStolenAccountIdCannotTakeTheAddressAway) {
  ASSERT_EQ(thief.Get("change_email", {{"email", ""}}).Outcome(), "success");
  // The new name takes effect, so Ann can no longer log in as "Ann"; the address is her way in
  // below.
  ASSERT_EQ(thief.Get("change_username", {{"username", "Mallory"}}).Outcome(), "success");
  EXPECT_EQ(LogIn(laptop, ANN, PASSWORD), "success") << "her address still gets her in";
  EXPECT_EQ(laptop.Connect()["email"].Utf8(), ANN);
  ASSERT_EQ(thief.Get("reset_password", {{"email", ANN}}).Outcome(), "success");
  EXPECT_THAT(PasswordsMailedTo(ANN), SizeIs(1)) << "and a reset still reaches her";

  // Only a link mailed to the address that goes removes it.
  const std::string removal = MailsTo(ANN).at(0);
  EXPECT_THAT(removal, HasSubstr("remove this address"));
  EXPECT_EQ(Follow(browser, LinkIn(removal)), 200);
  EXPECT_EQ(laptop.Connect()["email"].Utf8(), "");
  EXPECT_EQ(Follow(browser, LinkIn(removal)), 404) << "once only";
  // With the address removed, it is no longer known as a log-in name either.
  EXPECT_EQ(LogIn(laptop, ANN, PASSWORD), "username_not_found");
}

TEST_F(EmailAddress, OpeningALinkOnlyAsksWhileItsButtonActs) {
  ASSERT_EQ(ann.Get("change_email", {{"email", "new@example.org"}}).Outcome(), "success");
  // One request sends two mails: the confirmation to the new address and the undo to the old one.
  const std::string confirm = LinkIn(MailsTo("new@example.org").back());
  const std::string undo = LinkIn(MailsTo(ANN).back());
  const int annID = ann.id;
  // As a mail filter does, a few times over.
  for (int opened = 0; opened < 3; ++opened) {
    for (const std::string& link : {confirm, undo}) {
      const WebAnswer page = browser.Fetch(link);
      EXPECT_EQ(page.status, 200);
      EXPECT_THAT(page.body, HasSubstr("<form method=\"post\""));
    }
  }
  // Six page views have changed nothing; only Follow, which acts on the page's button, does.
  EXPECT_EQ(AddressOfAnn(), ANN);
  EXPECT_EQ(ann.Connect()["userID"].Int(), annID) << "nobody was logged out";

  EXPECT_EQ(Follow(browser, confirm), 200);
  EXPECT_EQ(AddressOfAnn(), "new@example.org");
  EXPECT_EQ(Follow(browser, undo), 200);
  EXPECT_EQ(AddressOfAnn(), ANN);
  EXPECT_NE(ann.Connect()["userID"].Int(), annID);

  // The encoded token holds a quote and a script tag. The page repeats the token, so it has to
  // escape it, or a browser would read it as markup.
  const WebAnswer forged =
      browser.Fetch("account/keep_email?token=%22%3E%3Cscript%3Ex%3C/script%3E");
  EXPECT_THAT(forged.body, Not(HasSubstr("<script>")));
  EXPECT_THAT(forged.body, HasSubstr("&quot;&gt;&lt;script&gt;"));
}

TEST_F(EmailAddress, AfterAWeekTheNewAddressIsTheAccountsOwn) {
  ann.Get("change_email", {{"email", ""}});
  EXPECT_EQ(AddressOfAnn(), ANN) << "a removal waits for its link";
  const std::string removal = MailsTo(ANN).back();
  ASSERT_EQ(Follow(browser, LinkIn(removal)), 200);
  EXPECT_EQ(AddressOfAnn(), "");
  // The removal mail carries two links: the first removes the address, the second, at index 1,
  // brings it back.
  const std::string undo = LinkIn(removal, 1);
  ann.Get("change_email", {{"email", THIEF}});
  FollowLink(THIEF);
  // The new address is confirmed, yet within the week a reset still goes to the address from
  // before the first change.
  ann.Get("reset_password", {{"email", THIEF}});
  EXPECT_THAT(PasswordsMailedTo(ANN), SizeIs(1)) << "the week counts from the first change";

  // 604,801 seconds, one more than a week. The undo link is void from here on, and a reset goes to
  // the new address; Ann's count stays at the one mail from before.
  clock.Advance((7 * 86'400) + 1);
  EXPECT_EQ(Follow(browser, undo), 404);
  ann.Get("reset_password", {{"email", THIEF}});
  EXPECT_THAT(PasswordsMailedTo(THIEF), SizeIs(1));
  EXPECT_THAT(PasswordsMailedTo(ANN), SizeIs(1));
}

}  // namespace
}  // namespace piecemeal
