/*
 * Supplies the client id and account id that accompany requests, keeping in the preferences what
 * the device cannot supply itself.
 */
#include "link/identity.h"

#include <limits>

#include "base/secure_random.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/preferences.h"

namespace piecemeal {

namespace {

constexpr auto CLIENT_ID_KEY = "clientID";
constexpr auto ACCOUNT_ID_KEY = "accountID";
constexpr int CLIENT_ID_LENGTH = 30;
constexpr int DIGITS_PER_NUMBER = 10;

/// This is all that protects a guest's account, so it must not be guessable.
QString MakeClientID() {
  QString id;
  while (id.size() < CLIENT_ID_LENGTH) {
    // Three numbers padded to 10 digits make the 30 characters: 57 becomes "0000000057". Without
    // the padding the length would vary, and `GetClientID()` would replace the id at the next
    // call.
    const auto number = SecureRandomBelow(std::numeric_limits<std::int32_t>::max());
    id += QString::number(number).rightJustified(DIGITS_PER_NUMBER, '0');
  }
  return id;
}

}  // namespace

QString Identity::GetClientID() {
  QString id = device.UniqueIdentifier();
  if (!id.isEmpty() && id != "n/a") return id;

  id = preferences.GetString(CLIENT_ID_KEY);
  if (id.size() != CLIENT_ID_LENGTH) {
    id = MakeClientID();
    preferences.SetString(CLIENT_ID_KEY, id);
    // Saved at once, because a guest whose id is lost cannot reach the account again.
    preferences.Save();
  }
  return id;
}

QString Identity::GetAccountID() const { return preferences.GetString(ACCOUNT_ID_KEY); }

void Identity::SetAccountID(const QString& _accountID) {
  preferences.SetString(ACCOUNT_ID_KEY, _accountID);
  preferences.Save();
}

QString Identity::GetIdentifiers() {
  // An empty account id still gets its key here, unlike in a multipart post with the identifiers
  // first.
  return "unique_id=" + UrlEscape(GetClientID()) + "&account_id=" + UrlEscape(GetAccountID());
}

}  // namespace piecemeal
