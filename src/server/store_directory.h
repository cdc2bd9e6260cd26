/*
 * Declares a GameDirectory that finds its answers in a Store, so that code using the interface
 * needs to know nothing of the database.
 */
#pragma once

#include "server/game/game_directory.h"

namespace piecemeal::server {

class Store;

/// Answers the game server's questions from the store.
class StoreDirectory final : public GameDirectory {
 public:
  explicit StoreDirectory(Store& _store) : store(_store) {}

  bool IsSignedIn(std::string_view _clientID, int _userID) override;
  std::optional<std::string> Username(int _userID) override;
  bool IsAdmin(int _userID) override;
  InstanceStanding StandingInInstance(int _userID, int _instanceID) override;
  WorkshopStanding StandingInWorkshop(int _userID, int _workshopID) override;
  bool PlaysInstanceOf(int _userID, int _hostID) override;

 private:
  // Borrowed, so the store must outlive this object.
  Store& store;
};

}  // namespace piecemeal::server
