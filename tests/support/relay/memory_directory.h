/*
 * Answers the game server's questions about users from maps that a test fills through the setters.
 * One mutex guards the three maps, while the switches for the admin, the signed-out user and the
 * broken store are atomics read without it. So a test may change either while server threads are
 * asking.
 */
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>

#include "server/game/game_directory.h"

namespace piecemeal {

/// A store in which any relation can be set up in one line. Every user exists, and is signed in
/// on the devices "phone-N" and "tablet-N".
class MemoryDirectory final : public server::GameDirectory {
 public:
  static std::string Phone(int _userID) { return "phone-" + std::to_string(_userID); }
  static std::string Tablet(int _userID) { return "tablet-" + std::to_string(_userID); }

  void SetInstance(int _userID, int _instanceID, server::InstanceStanding _standing) {
    const std::scoped_lock lock(mutex);
    instances[{_userID, _instanceID}] = _standing;
  }
  void SetWorkshop(int _userID, int _workshopID, server::WorkshopStanding _standing) {
    const std::scoped_lock lock(mutex);
    workshops[{_userID, _workshopID}] = _standing;
  }
  void SetName(int _userID, std::string _name) {
    const std::scoped_lock lock(mutex);
    names[_userID] = std::move(_name);
  }

  bool IsSignedIn(std::string_view _clientID, int _userID) override {
    return _userID != signedOutUser &&
           (_clientID == Phone(_userID) || _clientID == Tablet(_userID));
  }
  std::optional<std::string> Username(int _userID) override {
    // User 7 is called "User 7" until SetName gives another name.
    const std::scoped_lock lock(mutex);
    return names.contains(_userID) ? names[_userID] : "User " + std::to_string(_userID);
  }
  bool IsAdmin(int _userID) override { return _userID == admin; }
  server::InstanceStanding StandingInInstance(int _userID, int _instanceID) override {
    // This is the only lookup that fails while `broken` is set; the others keep answering.
    if (broken) throw std::runtime_error("the store is broken");
    const std::scoped_lock lock(mutex);
    // Asking about an unknown pair inserts a default standing, so even this lookup writes to the
    // map and needs the lock.
    return instances[{_userID, _instanceID}];
  }
  server::WorkshopStanding StandingInWorkshop(int _userID, int _workshopID) override {
    const std::scoped_lock lock(mutex);
    return workshops[{_userID, _workshopID}];
  }
  bool PlaysInstanceOf(int _userID, int _hostID) override {
    const std::scoped_lock lock(mutex);
    for (const auto& [key, standing] : instances) {
      // The lookup may insert while the loop runs, which a std::map allows without invalidating
      // iterators. If user 1 hosts instance 5 and user 2 plays in it, PlaysInstanceOf(2, 1) is
      // true.
      if (key.first == _hostID && standing.host && instances[{_userID, key.second}].player)
        return true;
    }
    return false;
  }

  std::atomic<int> admin = -1;
  std::atomic<int> signedOutUser = -1;
  std::atomic<bool> broken = false;

 private:
  std::mutex mutex;
  std::map<std::pair<int, int>, server::InstanceStanding> instances;
  std::map<std::pair<int, int>, server::WorkshopStanding> workshops;
  std::map<int, std::string> names;
};

}  // namespace piecemeal
