/*
 * Reduces addresses to one 16-byte form, derives from it the text by which a sender is counted,
 * and opens the listening socket. IPv4 addresses sit behind a fixed 12-byte prefix, so two
 * addresses compare as plain arrays whether they came from text or from a socket; OriginOf relies
 * on that when it tests the peer against the proxy.
 */
#include "server/web/http/addresses.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <system_error>

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

namespace piecemeal::server {
namespace {

constexpr std::array<std::uint8_t, 12> IPV4_PREFIX = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
constexpr std::size_t NETWORK_BYTES = 8;

IpAddress FromIpv4(const in_addr& _address) {
  IpAddress address{};
  std::memcpy(std::ranges::copy(IPV4_PREFIX, address.data()).out, &_address, sizeof _address);
  return address;
}

std::string NetworkText(IpAddress _address) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (std::equal(IPV4_PREFIX.begin(), IPV4_PREFIX.end(), _address.begin())) {
    return inet_ntop(AF_INET, &_address[IPV4_PREFIX.size()], text.data(), text.size());
  }
  // Clears bytes 8 to 15, so 1:2:3:4:5:6:7:8 and 1:2:3:4::9 both come out as 1:2:3:4::.
  std::fill(_address.begin() + NETWORK_BYTES, _address.end(), 0);
  return inet_ntop(AF_INET6, _address.data(), text.data(), text.size());
}

}  // namespace

std::optional<IpAddress> ParseIpAddress(std::string_view _text) {
  const std::string text(_text);
  if (in_addr v4{}; inet_pton(AF_INET, text.c_str(), &v4) == 1) return FromIpv4(v4);
  if (IpAddress v6{}; inet_pton(AF_INET6, text.c_str(), v6.data()) == 1) return v6;
  return std::nullopt;
}

IpAddress IpAddressOf(const sockaddr& _socketAddress) {
  if (_socketAddress.sa_family == AF_INET) {
    return FromIpv4(reinterpret_cast<const sockaddr_in&>(_socketAddress).sin_addr);
  }
  return std::bit_cast<IpAddress>(reinterpret_cast<const sockaddr_in6&>(_socketAddress).sin6_addr);
}

std::string OriginOf(const IpAddress& _peer, std::string_view _forwardedFor,
                     const std::optional<IpAddress>& _trustedProxy) {
  // Without a trusted proxy the optional is empty and differs from every address, so the header is
  // ignored.
  if (_peer != _trustedProxy) return NetworkText(_peer);
  // The proxy appends whom it saw; anything before that is the sender's own word.
  const std::string_view last = _forwardedFor.substr(_forwardedFor.find_last_of(", ") + 1);
  // With no separator the search gives npos, and adding 1 wraps to 0, which takes the whole text.
  // An empty or unreadable entry counts against the proxy itself.
  return NetworkText(ParseIpAddress(last).value_or(_peer));
}

int Listen(const std::string& _address, int _port) {
  const std::string failure = "cannot listen on " + _address + " port " + std::to_string(_port);
  addrinfo hints{};
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(_address.c_str(), std::to_string(_port).c_str(), &hints, &found) != 0) {
    throw std::runtime_error(failure + ": not an IP address");
  }
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> target(found, freeaddrinfo);

  const int listener = socket(target->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int on = 1;
  if (listener < 0 || setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
      bind(listener, target->ai_addr, target->ai_addrlen) != 0 ||
      listen(listener, SOMAXCONN) != 0) {
    // Saved first, because close may overwrite errno, and surely does when socket has failed and
    // the descriptor is -1.
    const int error = errno;
    close(listener);
    throw std::system_error(error, std::generic_category(), failure);
  }
  return listener;
}

}  // namespace piecemeal::server
