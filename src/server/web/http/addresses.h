#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <netinet/in.h>

namespace piecemeal::server {

/// An IPv6 address, or an IPv4 address in its IPv6 form, so that each has one spelling.
using IpAddress = std::array<std::uint8_t, sizeof(in6_addr)>;

std::optional<IpAddress> ParseIpAddress(std::string_view _text);
IpAddress IpAddressOf(const sockaddr& _socketAddress);

/// Whom a request is counted against: the sender's IPv4 address, or its /64 network, since one
/// IPv6 customer has all of that. Only the trusted proxy may name another sender than itself.
std::string OriginOf(const IpAddress& _peer, std::string_view _forwardedFor,
                     const std::optional<IpAddress>& _trustedProxy);

/// Opens a listening TCP socket and returns its descriptor. Throws when it cannot.
int Listen(const std::string& _address, int _port);

}  // namespace piecemeal::server
