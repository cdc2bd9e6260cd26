/*
 * Holds the database's schema as a list of SQL scripts and brings a database up to the end of that
 * list. SQLite's user_version counts the scripts already run, so Migrate runs just the later ones,
 * in order and in one transaction. The stores lean on details of these tables: their ON CONFLICT
 * clauses need the UNIQUE and PRIMARY KEY constraints, and their inserts leave out columns that
 * have a default. A change to a constraint or default therefore has to be checked against the
 * stores' SQL too.
 */
#include "server/store/schema.h"

#include <array>
#include <stdexcept>
#include <string>

#include "server/store/database.h"

namespace piecemeal::server {
namespace {

// Migration N leads from version N - 1 to N. Once released it is never edited: add another.
constexpr std::array MIGRATIONS = {R"sql(
CREATE TABLE users (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE,  -- the name without regard to case
  custom_name INTEGER NOT NULL DEFAULT 0,
  email TEXT NOT NULL DEFAULT '',
  email_key TEXT UNIQUE,
  password_hash TEXT NOT NULL DEFAULT '',
  temporary_hash TEXT NOT NULL DEFAULT '',
  temporary_expiry INTEGER NOT NULL DEFAULT 0,
  admin INTEGER NOT NULL DEFAULT 0,
  may_host INTEGER NOT NULL,
  terms_accepted INTEGER NOT NULL DEFAULT 0,
  tutorial_completed INTEGER NOT NULL DEFAULT 0,
  show_stats INTEGER NOT NULL DEFAULT 1,
  rotate_pieces INTEGER NOT NULL DEFAULT 0,
  allow_auto_sort INTEGER NOT NULL DEFAULT 1,
  show_box INTEGER NOT NULL DEFAULT 1,
  creation_time INTEGER NOT NULL
);

CREATE TABLE logins (
  key TEXT PRIMARY KEY,  -- hash of the account id
  user_id INTEGER NOT NULL REFERENCES users
) WITHOUT ROWID;
CREATE INDEX logins_by_user ON logins (user_id);

CREATE TABLE devices (
  key TEXT PRIMARY KEY,  -- hash of the client id
  guest_id INTEGER REFERENCES users,
  connected_user_id INTEGER REFERENCES users,
  connected_login_key TEXT NOT NULL DEFAULT ''
) WITHOUT ROWID;
CREATE INDEX devices_by_guest ON devices (guest_id);
CREATE INDEX devices_by_connected_user ON devices (connected_user_id);

CREATE TABLE friends (
  user_id INTEGER NOT NULL REFERENCES users,
  friend_id INTEGER NOT NULL REFERENCES users,
  UNIQUE (user_id, friend_id)
);

CREATE TABLE scores (
  user_id INTEGER NOT NULL REFERENCES users,
  period INTEGER NOT NULL,  -- a month such as 202403, or 0 for all time
  connections INTEGER NOT NULL,
  completions INTEGER NOT NULL,
  PRIMARY KEY (user_id, period)
) WITHOUT ROWID;
CREATE INDEX scores_by_connections ON scores (period, connections DESC);
CREATE INDEX scores_by_completions ON scores (period, completions DESC);

CREATE TABLE puzzles (
  id INTEGER PRIMARY KEY,
  title TEXT NOT NULL,
  artist TEXT NOT NULL,
  description TEXT NOT NULL,
  short_description TEXT NOT NULL,
  link_text TEXT NOT NULL,
  link_url TEXT NOT NULL,
  width INTEGER NOT NULL,
  height INTEGER NOT NULL,
  creator_id INTEGER NOT NULL,  -- -1 for the library
  creation_time INTEGER NOT NULL,
  retired INTEGER NOT NULL DEFAULT 0,
  removed INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX puzzles_by_creator ON puzzles (creator_id);

CREATE TABLE instances (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  puzzle_id INTEGER NOT NULL REFERENCES puzzles,
  host_id INTEGER NOT NULL REFERENCES users,
  join_code TEXT NOT NULL UNIQUE,
  width INTEGER NOT NULL,
  height INTEGER NOT NULL,
  rotate_pieces INTEGER NOT NULL,
  allow_auto_sort INTEGER NOT NULL,
  show_box INTEGER NOT NULL,
  open INTEGER NOT NULL,
  creation_time INTEGER NOT NULL,
  last_played_time INTEGER NOT NULL,
  completion_time INTEGER NOT NULL DEFAULT -1,
  time_elapsed REAL NOT NULL DEFAULT 0,
  pieces_placed INTEGER NOT NULL DEFAULT 0,
  moves INTEGER NOT NULL DEFAULT 0,
  connections INTEGER NOT NULL DEFAULT 0,
  state_time INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX open_instances ON instances (id) WHERE open AND completion_time < 0;

-- Apart from the instances, so that listing those does not page through the tables.
CREATE TABLE states (
  instance_id INTEGER PRIMARY KEY REFERENCES instances,
  state TEXT NOT NULL
);

CREATE TABLE seats (
  instance_id INTEGER NOT NULL REFERENCES instances,
  user_id INTEGER NOT NULL REFERENCES users,
  standing INTEGER NOT NULL,
  has_played INTEGER NOT NULL,
  connections INTEGER NOT NULL DEFAULT 0,
  UNIQUE (instance_id, user_id)
);
CREATE INDEX seats_by_user ON seats (user_id, standing);

CREATE TABLE workshops (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  title TEXT NOT NULL,
  host_id INTEGER NOT NULL REFERENCES users,
  join_code TEXT NOT NULL UNIQUE,
  shown_image_url TEXT NOT NULL DEFAULT '',
  rooms_open INTEGER NOT NULL DEFAULT 0,
  creation_time INTEGER NOT NULL
);

CREATE TABLE workshop_members (
  workshop_id INTEGER NOT NULL REFERENCES workshops,
  user_id INTEGER NOT NULL REFERENCES users,
  room_id INTEGER REFERENCES instances,
  UNIQUE (workshop_id, user_id)
);
CREATE INDEX workshop_members_by_user ON workshop_members (user_id);

CREATE TABLE workshop_breakouts (
  workshop_id INTEGER NOT NULL REFERENCES workshops,
  instance_id INTEGER NOT NULL REFERENCES instances,
  UNIQUE (workshop_id, instance_id)
);

CREATE TABLE workshop_images (
  workshop_id INTEGER NOT NULL REFERENCES workshops,
  position INTEGER NOT NULL,
  url TEXT NOT NULL,
  PRIMARY KEY (workshop_id, position)
) WITHOUT ROWID;

CREATE TABLE happy_hour (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  start_time INTEGER NOT NULL,
  seconds INTEGER NOT NULL
);

CREATE TABLE announcements (id INTEGER PRIMARY KEY, message TEXT NOT NULL);

CREATE TABLE comments (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  time INTEGER NOT NULL,
  name TEXT NOT NULL,
  email TEXT NOT NULL,
  region TEXT NOT NULL,
  puzzle_title TEXT NOT NULL,
  seconds_played REAL NOT NULL,
  comment TEXT NOT NULL
);
)sql",
                                   R"sql(
-- A change of the address of an account that has a password. It takes effect once the token mailed
-- to the new address comes back, and the token mailed to the old one undoes it. Only hashes of the
-- tokens are kept; a spent one is blanked.
CREATE TABLE email_changes (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users,
  old_email TEXT NOT NULL,
  new_email TEXT NOT NULL,
  confirm_key TEXT NOT NULL,
  undo_key TEXT NOT NULL,
  request_time INTEGER NOT NULL,
  confirm_time INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX email_changes_by_user ON email_changes (user_id);
CREATE INDEX email_changes_by_confirm_key ON email_changes (confirm_key);
CREATE INDEX email_changes_by_undo_key ON email_changes (undo_key);
)sql",
                                   R"sql(
-- What each account keeps on the disk, so that it can be bounded.
ALTER TABLE states ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
UPDATE states SET bytes = length(CAST(state AS BLOB));
CREATE INDEX instances_by_host ON instances (host_id);

-- The pictures uploaded for workshops since this table was made: each a file in workshop_images/.
CREATE TABLE workshop_pictures (
  path TEXT PRIMARY KEY,  -- under the base URL
  owner_id INTEGER NOT NULL REFERENCES users,
  workshop_id INTEGER NOT NULL REFERENCES workshops,
  bytes INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX workshop_pictures_by_owner ON workshop_pictures (owner_id);
)sql"};

}  // namespace

// Has to run before the stores are used, since their SQL names columns that later scripts add,
// such as bytes in states. A new database starts at 0, runs all three scripts and ends at 3; one
// at version 2 runs only the third; one at 3 is left as it is. An exception leaves before the
// COMMIT, so no half-finished run is committed here.
void Migrate(Database& _db) {
  // IMMEDIATE takes the write lock before the version is read. With a plain BEGIN, two processes
  // that start together could both read the same version and then both try to run the same
  // scripts.
  _db.Execute("BEGIN IMMEDIATE");
  // SQLite keeps this number in the database file and starts it at 0, so an empty database needs
  // no special case. A negative number would become a huge one in the cast and be turned away by
  // the check below.
  const auto version =
      static_cast<std::size_t>(_db.One("PRAGMA user_version", {}, &Row::Int).value_or(0));
  // Being equal is fine and means there is nothing to do: with three scripts, 3 passes and 4
  // throws. The check comes before any script, so a schema this program does not know is left
  // untouched.
  if (version > MIGRATIONS.size()) {
    throw std::runtime_error("the database was written by a newer version of piecemeal-server");
  }
  // The version doubles as the index of the next script, because script N stands at index N - 1.
  // From version 1 the loop starts at index 1, the second script. The order matters, as a later
  // script may build on an earlier one: the third alters the states table that the first creates.
  for (std::size_t step = version; step < MIGRATIONS.size(); ++step) {
    // Scripts run inside the transaction opened above, so they must not contain BEGIN or COMMIT
    // themselves. They also meet existing rows: the third gives bytes a default and then fills it
    // in for saves already there. It measures them as a BLOB because length counts characters in a
    // TEXT, where "é" is 1 but takes 2 bytes in UTF-8, and SetState records bytes.
    _db.ExecuteScript(MIGRATIONS.at(step));
    _db.ExecuteScript("PRAGMA user_version = " + std::to_string(step + 1));
  }
  // Also reached when no script ran, since the write lock taken at the start has to be released
  // either way.
  _db.Execute("COMMIT");
}

}  // namespace piecemeal::server
