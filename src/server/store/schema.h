#pragma once

namespace piecemeal::server {

class Database;

/// Brings the database up to this program's schema, all at once or not at all. Throws when the
/// database was written by a newer program.
void Migrate(Database& _db);

}  // namespace piecemeal::server
