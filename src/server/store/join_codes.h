#pragma once

#include <string>

namespace piecemeal::server {

class Database;

/// A random code, in lower case, that neither an instance nor a workshop has.
std::string FreeJoinCode(Database& _db);

}  // namespace piecemeal::server
