/*
 * Draws six-character codes until neither table holds the one drawn; each table's UNIQUE covers
 * only itself, so this check keeps instances and workshops from sharing a code.
 */
#include "server/store/join_codes.h"

#include "base/secure_random.h"
#include "server/store/database.h"
#include "server/store/secrets.h"

namespace piecemeal::server {

std::string FreeJoinCode(Database& _db) {
  constexpr std::size_t LENGTH = 6;
  while (true) {
    std::string code = SecureRandomText(UNAMBIGUOUS_CHARACTERS, LENGTH);
    if (!_db.Exists("SELECT 1 FROM instances WHERE join_code = ?1"
                    " UNION ALL SELECT 1 FROM workshops WHERE join_code = ?1",
                    {code})) {
      return code;
    }
  }
}

}  // namespace piecemeal::server
