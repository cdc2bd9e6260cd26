#include "server/store/database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace piecemeal::server {
namespace {

/// How long a write waits for another process, such as an operator command, to finish its own.
constexpr int BUSY_TIMEOUT_MILLISECONDS = 10'000;

/// Leaves a cached statement ready for its next use, however this one ends.
struct Rewinder {
  SQLite::Statement& statement;
  ~Rewinder() { statement.tryReset(); }
};

struct Binder {
  SQLite::Statement& statement;
  int index;

  void operator()(std::int64_t _value) const { statement.bind(index, _value); }
  void operator()(double _value) const { statement.bind(index, _value); }
  void operator()(std::string_view _value) const { statement.bind(index, std::string(_value)); }
};

}  // namespace

int Row::Int() { return statement.getColumn(column++).getInt(); }
UnixTime Row::Time() { return statement.getColumn(column++).getInt64(); }
double Row::Real() { return statement.getColumn(column++).getDouble(); }
std::string Row::Text() { return statement.getColumn(column++).getString(); }

Database::Database(const std::filesystem::path& _file)
    : sqlite(std::make_unique<SQLite::Database>(
          _file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX,
          BUSY_TIMEOUT_MILLISECONDS)) {
  // With FULL a commit has reached the disk when it returns, which is what lets us acknowledge it.
  ExecuteScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
}

Database::~Database() = default;

void Database::ExecuteScript(const std::string& _sql) { sqlite->exec(_sql); }

int Database::Execute(std::string_view _sql, Values _values) {
  ForEach(_sql, _values, [](Row&) {});
  return sqlite->getChanges();
}

int Database::Insert(std::string_view _sql, Values _values) {
  Execute(_sql, _values);
  return static_cast<int>(sqlite->getLastInsertRowid());
}

void Database::ForEach(std::string_view _sql, Values _values,
                       const std::function<void(Row&)>& _visit) {
  SQLite::Statement& statement = Prepare(_sql);
  const Rewinder rewinder{statement};
  int index = 0;
  for (const Value& value : _values) std::visit(Binder{statement, ++index}, value);
  while (statement.executeStep()) {
    Row row(statement);
    _visit(row);
  }
}

bool Database::Exists(std::string_view _sql, Values _values) {
  bool found = false;
  ForEach(_sql, _values, [&](Row&) { found = true; });
  return found;
}

void Database::RollBack() noexcept {
  // SQLite ends the transaction by itself after some failures, a full disk among them.
  if (sqlite3_get_autocommit(sqlite->getHandle()) == 0) sqlite->tryExec("ROLLBACK");
}

SQLite::Statement& Database::Prepare(std::string_view _sql) {
  auto found = statements.find(_sql);
  if (found == statements.end()) {
    auto statement = std::make_unique<SQLite::Statement>(*sqlite, std::string(_sql));
    found = statements.emplace(_sql, std::move(statement)).first;
  }
  return *found->second;
}

}  // namespace piecemeal::server
