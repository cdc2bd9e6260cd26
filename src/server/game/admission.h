#pragma once

#include <map>

#include <boost/asio/ip/address.hpp>

#include "server/game/allowance.h"

namespace piecemeal::server {

/// Keeps one address from taking all the links there are, or from trying credentials quickly.
class Admission {
 public:
  /// Enough for a school class behind one router.
  static constexpr int MAX_LINKS_PER_ADDRESS = 100;

  /// When true, the link is counted until `Release`.
  [[nodiscard]] bool Admit(const boost::asio::ip::address& _address, Allowance::Time _now);
  void Release(const boost::asio::ip::address& _address);
  /// Forgets the addresses about which there is nothing left to remember.
  void Sweep(Allowance::Time _now);

 private:
  struct Origin {
    Allowance newLinks;
    int links = 0;
  };

  std::map<boost::asio::ip::address, Origin> origins;
};

}  // namespace piecemeal::server
