#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "server/store/email_changes.h"
#include "server/store/instances.h"
#include "server/store/logins.h"
#include "server/store/notices.h"
#include "server/store/puzzles.h"
#include "server/store/scores.h"
#include "server/store/users.h"
#include "server/store/workshops.h"

namespace piecemeal::server {

/// The database as one transaction sees it.
struct Tables {
  explicit Tables(Database& _db)
      : users(_db),
        logins(_db),
        emailChanges(_db),
        scores(_db),
        puzzles(_db),
        instances(_db),
        workshops(_db),
        notices(_db) {}

  Users users;
  Logins logins;
  EmailChanges emailChanges;
  Scores scores;
  Puzzles puzzles;
  Instances instances;
  Workshops workshops;
  Notices notices;
};

/// The server's database. Any thread may use it, and so may another process. Failures are thrown.
class Store {
 public:
  /// Opens the database in the data folder, making both where they are missing.
  explicit Store(const std::filesystem::path& _dataFolder);
  ~Store();

  /// Runs `_work(Tables&)` on a snapshot and returns its result. Never waits for a writer.
  template <typename Work>
  auto Read(Work _work) {
    Reading reading(*this);
    Tables tables(*reading.connection);
    return _work(tables);
  }

  /// Runs `_work(Tables&)` as the only writer and returns its result once the changes are on the
  /// disk. If `_work` throws, nothing is changed. Slow work belongs outside.
  template <typename Work>
  auto Write(Work _work) {
    const Writing writing(*this);
    Tables tables(writer);
    if constexpr (std::is_void_v<decltype(_work(tables))>) {
      _work(tables);
      writer.Execute("COMMIT");
    } else {
      auto result = _work(tables);
      writer.Execute("COMMIT");
      return result;
    }
  }

 private:
  /// Borrows one of the read-only connections for a transaction.
  struct Reading {
    explicit Reading(Store& _store);
    ~Reading();

    Store& store;
    std::unique_ptr<Database> connection;
  };

  /// Holds the writer for a transaction, and rolls back what was not committed.
  struct Writing {
    explicit Writing(Store& _store);
    ~Writing();

    Store& store;
    std::lock_guard<std::mutex> lock;
  };

  std::filesystem::path file;
  std::mutex writerMutex;
  Database writer;
  std::mutex readersMutex;
  std::vector<std::unique_ptr<Database>> idleReaders;
};

}  // namespace piecemeal::server
