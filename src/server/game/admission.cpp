/*
 * Counts the open links of each subscriber and limits how fast new ones come. Admitting and
 * releasing both reduce the address to the same key, so each admitted link needs one release with
 * an address of that subscriber. A sweep drops the entries that have gone idle.
 */
#include "server/game/admission.h"

namespace piecemeal::server {
namespace {
namespace ip = boost::asio::ip;

constexpr double NEW_LINKS_PER_SECOND = 5;
// Comes to 200: a burst may use that many, after which new links are held to five a second.
constexpr double NEW_LINKS_AT_ONCE = 2 * Admission::MAX_LINKS_PER_ADDRESS;
constexpr size_t IPV6_NETWORK_BYTES = 8;

/// One IPv6 subscriber has a whole network of addresses to choose from.
ip::address Subscriber(const ip::address& _address) {
  if (_address.is_v4()) return _address;
  // An IPv4 client that shows up in IPv6 form shares the entry of its plain address.
  if (_address.to_v6().is_v4_mapped()) return ip::make_address_v4(ip::v4_mapped, _address.to_v6());
  ip::address_v6::bytes_type bytes = _address.to_v6().to_bytes();
  std::fill(bytes.begin() + IPV6_NETWORK_BYTES, bytes.end(), 0);
  return ip::address_v6(bytes);
}

}  // namespace

bool Admission::Admit(const ip::address& _address, Allowance::Time _now) {
  const Origin fresh{Allowance(NEW_LINKS_PER_SECOND, NEW_LINKS_AT_ONCE, _now)};
  // `fresh`, with its full allowance, is used only for a new subscriber; a known entry stays as it
  // is.
  Origin& origin = origins.try_emplace(Subscriber(_address), fresh).first->second;
  // A refusal returns before `Spend`, so refused attempts do not delay the refill.
  if (origin.links == MAX_LINKS_PER_ADDRESS || origin.newLinks.IsExhausted(_now)) return false;
  origin.newLinks.Spend(1, _now);
  ++origin.links;
  return true;
}

void Admission::Release(const ip::address& _address) { --origins.at(Subscriber(_address)).links; }

void Admission::Sweep(Allowance::Time _now) {
  std::erase_if(origins, [_now](const auto& _entry) {
    // Such an entry equals a fresh one, so nothing is lost. One with open links has to stay, as
    // `at` in `Release` throws when there is no entry.
    return _entry.second.links == 0 && _entry.second.newLinks.IsFull(_now);
  });
}

}  // namespace piecemeal::server
