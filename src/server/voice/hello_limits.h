#pragma once

namespace piecemeal::server {

/// How many hellos the relay takes, unless it runs without rate limits.
struct HelloLimits {
  /// Hellos that are opened a second, from all addresses together. Opening one costs a key
  /// exchange, and junk looks like a hello until it has been opened: this is what bounds the time
  /// that a flood takes from the sound.
  int checksPerSecond = 10'000;
  /// Genuine hellos that one address may send a second. Junk is never charged to an address, since
  /// its sender may be false.
  int perAddressPerSecond = 10;
};

}  // namespace piecemeal::server
