/*
 * Keeps one writing connection and a pool of reading ones on a single SQLite file. Store::Read and
 * Store::Write hold a Reading or a Writing, whose constructor begins a transaction and whose
 * destructor rolls back. The pool's mutex is held only while a connection is taken or returned, so
 * readings run side by side.
 */
#include "server/store/store.h"

#include <fstream>

#include "server/store/schema.h"

namespace piecemeal::server {
namespace {

namespace fs = std::filesystem;

/// The database holds e-mail addresses and password hashes, so it is for its owner's eyes only.
/// SQLite gives its journal the same permissions.
fs::path PrivateDatabaseFile(const fs::path& _dataFolder) {
  if (fs::create_directories(_dataFolder)) fs::permissions(_dataFolder, fs::perms::owner_all);
  fs::path file = _dataFolder / "piecemeal.db";
  // The file is made empty and given its permissions before SQLite opens it and writes anything.
  if (!fs::exists(file)) {
    std::ofstream(file, std::ios::app).close();
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  }
  return file;
}

}  // namespace

Store::Store(const fs::path& _dataFolder) : file(PrivateDatabaseFile(_dataFolder)), writer(file) {
  Migrate(writer);
}

Store::~Store() = default;

Store::Reading::Reading(Store& _store) : store(_store) {
  if (const std::lock_guard lock(store.readersMutex); !store.idleReaders.empty()) {
    connection = std::move(store.idleReaders.back());
    store.idleReaders.pop_back();
  }
  if (!connection) {
    connection = std::make_unique<Database>(store.file);
    connection->ExecuteScript("PRAGMA query_only = ON");
  }
  connection->Execute("BEGIN");
}

Store::Reading::~Reading() {
  connection->RollBack();
  const std::lock_guard lock(store.readersMutex);
  store.idleReaders.push_back(std::move(connection));
}

// The mutex keeps out other writers in this process; BEGIN IMMEDIATE takes SQLite's write lock at
// once, which covers other processes too.
Store::Writing::Writing(Store& _store) : store(_store), lock(_store.writerMutex) {
  store.writer.Execute("BEGIN IMMEDIATE");
}

// This body runs before the lock member is destroyed, so the next writer can't begin until the
// transaction is over.
Store::Writing::~Writing() { store.writer.RollBack(); }

}  // namespace piecemeal::server
