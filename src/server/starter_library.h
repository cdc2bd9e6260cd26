#pragma once

#include <vector>

#include "server/operator.h"

namespace piecemeal::server {

/// The photographs of Debian's lomiri-wallpapers-16.04 package that make good puzzles, each with
/// the credit that its licence asks for.
std::vector<Photograph> StarterLibrary();

}  // namespace piecemeal::server
