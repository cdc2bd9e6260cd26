/*
 * Draws numbers and text from libsodium, making it ready before each draw.
 */
#include "base/secure_random.h"

#include <stdexcept>

#include <sodium.h>

namespace piecemeal {

void RequireSodium() {
  // Initialised once, even under concurrent first calls. sodium_init returns 1 when the library
  // was ready already, so only a negative result is a failure.
  static const bool READY = sodium_init() >= 0;
  if (!READY) throw std::runtime_error("The system has no secure source of random numbers.");
}

std::uint32_t SecureRandomBelow(std::uint32_t _bound) {
  RequireSodium();
  return randombytes_uniform(_bound);
}

std::string SecureRandomText(std::string_view _alphabet, std::size_t _length) {
  std::string text(_length, ' ');
  for (char& c : text) c = _alphabet[SecureRandomBelow(_alphabet.size())];
  return text;
}

}  // namespace piecemeal
