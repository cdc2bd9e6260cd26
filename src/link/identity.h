#pragma once

#include <QString>

namespace piecemeal {

class Device;
class Preferences;

/// The two credentials by which the servers know this device and its account.
class Identity {
 public:
  Identity(const Device& _device, Preferences& _preferences)
      : device(_device), preferences(_preferences) {}

  /// The device's own identifier or, failing that, a random one that is made once and kept.
  QString GetClientID();

  /// Empty for the guest account that the device began with.
  QString GetAccountID() const;
  /// Reaches the disk at once.
  void SetAccountID(const QString& _accountID);

  /// Both, as the beginning of a query.
  QString GetIdentifiers();

 private:
  const Device& device;
  Preferences& preferences;
};

}  // namespace piecemeal
