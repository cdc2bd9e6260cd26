#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace piecemeal {

/// Makes libsodium ready. Call it before any direct use; further calls do nothing.
void RequireSodium();

/// Uniform in [0, _bound), from the system's secure source.
std::uint32_t SecureRandomBelow(std::uint32_t _bound);

/// `_length` characters, each drawn uniformly from `_alphabet`.
std::string SecureRandomText(std::string_view _alphabet, std::size_t _length);

}  // namespace piecemeal
