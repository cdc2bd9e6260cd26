#include <fmt/format.h>

#include "base/secure_random.h"
#include "server/game/game_control.h"
#include "server/store/secrets.h"
#include "server/store/text.h"
#include "server/web/endpoints/checks.h"
#include "server/web/endpoints/endpoints.h"
#include "server/web/mailer.h"

// An account id travels in query strings, so it can leak. The address of an account is what a lost
// password is mailed to, so holding an id alone must not be enough to move it: a new address counts
// once a link mailed to it is followed, a removal once a link mailed to the address that goes is
// followed, the old address can undo the change, and for a while after a change a password reset
// goes to the address from before it.

namespace piecemeal::server {
namespace {

constexpr std::size_t TEMPORARY_PASSWORD_LENGTH = 14;
constexpr UnixTime TEMPORARY_PASSWORD_SECONDS = 3600;
/// How long the link mailed to a new address works.
constexpr UnixTime CONFIRM_SECONDS = 86'400;
/// How long the old address can undo a change, and receives the password resets.
constexpr int HOLD_DAYS = 7;
constexpr UnixTime HOLD_SECONDS = HOLD_DAYS * 86'400;

constexpr std::string_view CONFIRM_PATH = "account/confirm_email";
constexpr std::string_view UNDO_PATH = "account/keep_email";

std::string LinkOf(const Call& _call, std::string_view _path, const std::string& _token) {
  return fmt::format("{}{}?token={}", _call.BaseUrl(), _path, _token);
}

std::string AddressOrNone(const std::string& _email) {
  return _email.empty() ? "no address" : _email;
}

/// The mails that a change of address sends, once it is stored.
struct ChangeMails {
  std::optional<Mail> toOld;
  std::optional<Mail> toNew;
};

/// Only the address that goes can confirm its removal, and until then it still logs in.
ChangeMails AskForRemoval(const Call& _call, Tables& _db, const User& _user) {
  const EmailChange change{.userID = _user.id, .oldEmail = _user.email, .newEmail = ""};
  SpendOnMail(_call, change.oldEmail);
  const std::string confirmToken = RandomToken();
  const std::string undoToken = RandomToken();
  _db.emailChanges.Ask(change, Fingerprint(confirmToken), Fingerprint(undoToken), _call.now);
  return {.toOld = Mail{
              .to = change.oldEmail,
              .subject = "Remove the address of your Piecemeal account?",
              .body = fmt::format(
                  "Hello {},\n\n"
                  "Someone asked to remove this address from your Piecemeal account. Without an\n"
                  "address, a forgotten password cannot be reset. To remove it, open this link\n"
                  "within a day:\n\n"
                  "{}\n\n"
                  "If that was not you, do nothing: the account keeps this address. Someone\n"
                  "may know its id, though; this link logs out every device, so that only your\n"
                  "password gets in:\n\n"
                  "{}\n",
                  _user.name, LinkOf(_call, CONFIRM_PATH, confirmToken),
                  LinkOf(_call, UNDO_PATH, undoToken))}};
}

ChangeMails AskForChange(const Call& _call, Tables& _db, User& _user, const std::string& _email) {
  if (_email.empty()) return AskForRemoval(_call, _db, _user);
  const EmailChange change{.userID = _user.id, .oldEmail = _user.email, .newEmail = _email};
  ChangeMails mails;
  const std::string undoToken = RandomToken();
  if (!change.oldEmail.empty()) {
    SpendOnMail(_call, change.oldEmail);
    mails.toOld = Mail{
        .to = change.oldEmail,
        .subject = "The address of your Piecemeal account is changing",
        .body = fmt::format(
            "Hello {},\n\n"
            "Someone asked to change the address of your Piecemeal account from this one to\n"
            "{}. A new address counts only once the link mailed to it is followed.\n\n"
            "If that was not you, open this link within {} days. It keeps this address, or\n"
            "brings it back, and logs out every device, so that only your password gets in:\n\n"
            "{}\n\n"
            "For {} days after a change, a temporary password from \"Reset password\" is\n"
            "mailed here, and not to the new address.\n",
            _user.name, AddressOrNone(change.newEmail), HOLD_DAYS,
            LinkOf(_call, UNDO_PATH, undoToken), HOLD_DAYS)};
  }
  SpendOnMail(_call, change.newEmail);
  const std::string confirmToken = RandomToken();
  _db.emailChanges.Ask(change, Fingerprint(confirmToken), Fingerprint(undoToken), _call.now);
  mails.toNew =
      Mail{.to = change.newEmail,
           .subject = "Confirm the address of your Piecemeal account",
           .body = fmt::format(
               "Hello {},\n\n"
               "Someone asked to make this the address of the Piecemeal account {}.\n"
               "To confirm it, open this link within a day:\n\n"
               "{}\n\n"
               "If you did not ask for this, do nothing: the account keeps its address.\n",
               _user.name, _user.name, LinkOf(_call, CONFIRM_PATH, confirmToken))};
  return mails;
}

/// A small page for a browser that followed a link from a mail.
WebResponse Page(HttpStatus _status, std::string _text) {
  return {.status = _status, .body = std::move(_text), .contentType = "text/plain; charset=utf-8"};
}

WebResponse SpentLink() {
  return Page(HttpStatus::NotFound,
              "This link has expired or has been used already. Nothing was changed.\n");
}

}  // namespace

Reply ChangeEmail(const Call& _call) {
  const std::string email = _call.Bytes("email").empty() ? "" : EmailField(_call);
  const int userID = _call.Identify().user.id;
  const ChangeMails mails = _call.store.Write([&](Tables& _db) {
    User user = _db.users.Get(userID);
    RequireFreeEmail(_db, email, user.id);
    ChangeMails mails;
    // No password can be mailed to a guest's address, so for a guest it is only a label.
    if (!user.HasPassword() || FoldCase(email) == FoldCase(user.email)) {
      user.email = email;
    } else {
      mails = AskForChange(_call, _db, user, email);
    }
    _db.users.Update(user);
    return mails;
  });
  // The old address first: a change that it has not been told of must not be confirmable.
  if (mails.toOld) _call.mailer.Send(*mails.toOld, _call.now);
  if (mails.toNew) _call.mailer.Send(*mails.toNew, _call.now);
  return Reply::Success();
}

WebResponse ConfirmEmail(const Call& _call) {
  const std::string key = Fingerprint(_call.Bytes("token"));
  return _call.store.Write([&](Tables& _db) {
    const auto change = _db.emailChanges.FindToConfirm(key, _call.now - CONFIRM_SECONDS);
    if (!change) return SpentLink();
    const std::optional<User> bearer =
        change->newEmail.empty() ? std::nullopt : _db.users.FindByEmail(change->newEmail);
    if (bearer && bearer->id != change->userID) {
      return Page(HttpStatus::Forbidden,
                  "Another account has this address now. Nothing was changed.\n");
    }
    User user = _db.users.Get(change->userID);
    user.email = change->newEmail;
    // Whoever reads the old mailbox has no more use for a temporary password.
    user.temporaryHash.clear();
    _db.users.Update(user);
    _db.emailChanges.Confirm(change->id, _call.now);
    if (user.email.empty()) {
      return Page(HttpStatus::Ok,
                  fmt::format("The Piecemeal account {} has no address now.\n", user.name));
    }
    return Page(HttpStatus::Ok, fmt::format("{} is now the address of the Piecemeal account {}.\n",
                                            user.email, user.name));
  });
}

WebResponse KeepEmail(const Call& _call) {
  const std::string key = Fingerprint(_call.Bytes("token"));
  std::optional<int> userID;
  WebResponse page = _call.store.Write([&](Tables& _db) {
    const auto change = _db.emailChanges.FindToUndo(key, _call.now - HOLD_SECONDS);
    if (!change) return SpentLink();
    User user = _db.users.Get(change->userID);
    const std::optional<User> bearer = _db.users.FindByEmail(change->oldEmail);
    user.email = !bearer || bearer->id == user.id ? change->oldEmail : "";
    user.temporaryHash.clear();
    _db.users.Update(user);
    // Somebody who should not have it holds an account id: every log-in ends, and with them every
    // link that a change of address was still waiting for.
    _db.logins.EndOthers(user.id, "");
    _db.emailChanges.Forget(user.id);
    userID = user.id;
    return Page(HttpStatus::Ok,
                fmt::format("The Piecemeal account {} has {}, and every device has been logged "
                            "out. Log in again with your password.\n",
                            user.name,
                            user.email.empty() ? "no address now" : "the address " + user.email));
  });
  if (userID) _call.game.SignInsChanged(*userID);
  return page;
}

Reply ResetPassword(const Call& _call) {
  const auto findOwner = [&](Tables& _db) {
    User owner = Found(_db.users.FindByEmail(_call.Bytes("email")), "account_email_mismatch");
    Require(owner.HasPassword(), "account_email_mismatch");
    return owner;
  };
  const auto formerAddressOf = [&](Tables& _db, const User& _owner) {
    return _db.emailChanges.AddressBefore(_owner.id, _call.now - HOLD_SECONDS);
  };
  const auto [known, knownFormer] = _call.store.Read([&](Tables& _db) {
    User owner = findOwner(_db);
    return std::pair(owner, formerAddressOf(_db, owner));
  });
  SpendOnMail(_call, known.email);
  if (knownFormer && !knownFormer->empty()) SpendOnMail(_call, *knownFormer);

  // Anyone can ask for this, so the password itself stays as it is until the mailed one is used.
  const std::string password = SecureRandomText(UNAMBIGUOUS_CHARACTERS, TEMPORARY_PASSWORD_LENGTH);
  const std::string hash = HashPassword(password);
  const auto [user, former] = _call.store.Write([&](Tables& _db) {
    User owner = findOwner(_db);
    const std::optional<std::string> before = formerAddressOf(_db, owner);
    // The mail limits were charged for the addresses as they were.
    Require(owner.id == known.id && before == knownFormer, "account_email_mismatch");
    if (!before || !before->empty()) {
      owner.temporaryHash = hash;
      owner.temporaryExpiry = _call.now + TEMPORARY_PASSWORD_SECONDS;
      _db.users.Update(owner);
    }
    return std::pair(owner, before);
  });

  const std::string& to = former ? *former : user.email;
  if (!to.empty()) {
    _call.mailer.Send({.to = to,
                       .subject = "Your temporary Piecemeal password",
                       .body = fmt::format(
                           "Hello {},\n\n"
                           "Someone asked to reset the password of your Piecemeal account.\n\n"
                           "Temporary password: {}\n\n"
                           "Log in with it within an hour and it becomes your password; you can\n"
                           "then choose another in the settings. If you did not ask for this, do\n"
                           "nothing: your own password still works.\n",
                           user.name, password)},
                      _call.now);
  }
  if (former && FoldCase(*former) != FoldCase(user.email)) {
    _call.mailer.Send(
        {.to = user.email,
         .subject = "Resetting your Piecemeal password",
         .body = fmt::format(
             "Hello {},\n\n"
             "Someone asked to reset the password of your Piecemeal account. Its address\n"
             "changed less than {} days ago, so {}.\n",
             user.name, HOLD_DAYS,
             to.empty() ? "and it had none before, no temporary password was mailed; ask\n"
                          "again once that time is over"
                        : "the temporary password went to the address that it had before")},
        _call.now);
  }
  return Reply::Success();
}

}  // namespace piecemeal::server
