#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace piecemeal::server {

/// Whole seconds since 1970 on the server's clock.
using UnixTime = std::int64_t;

/// One row of a result. Each call reads the next column, from left to right; NULL reads as zero or
/// as the empty text.
class Row {
 public:
  explicit Row(SQLite::Statement& _statement) : statement(_statement) {}

  int Int();
  bool Flag() { return Int() != 0; }
  UnixTime Time();
  double Real();
  std::string Text();

 private:
  SQLite::Statement& statement;
  int column = 0;
};

/// One connection to the database, for one thread at a time. Values reach SQL only as bound
/// parameters, and every failure is thrown as a `std::exception`.
class Database {
 public:
  using Value = std::variant<std::int64_t, double, std::string_view>;
  using Values = std::initializer_list<Value>;

  explicit Database(const std::filesystem::path& _file);
  ~Database();

  /// Runs any number of statements that take no parameters.
  void ExecuteScript(const std::string& _sql);

  /// Runs one statement and returns the number of rows it changed.
  int Execute(std::string_view _sql, Values _values = {});

  /// Runs an INSERT and returns the new row's id.
  int Insert(std::string_view _sql, Values _values);

  void ForEach(std::string_view _sql, Values _values, const std::function<void(Row&)>& _visit);

  bool Exists(std::string_view _sql, Values _values = {});

  /// Every row of a query, each turned into a value by `_read`.
  template <typename Read>
  auto All(std::string_view _sql, Values _values, Read _read) {
    std::vector<std::invoke_result_t<Read, Row&>> results;
    ForEach(_sql, _values, [&](Row& _row) { results.push_back(std::invoke(_read, _row)); });
    return results;
  }

  /// The row of a query that yields at most one.
  template <typename Read>
  auto One(std::string_view _sql, Values _values, Read _read) {
    std::optional<std::invoke_result_t<Read, Row&>> result;
    ForEach(_sql, _values, [&](Row& _row) { result = std::invoke(_read, _row); });
    return result;
  }

  /// Abandons the open transaction, if there is one.
  void RollBack() noexcept;

 private:
  SQLite::Statement& Prepare(std::string_view _sql);

  std::unique_ptr<SQLite::Database> sqlite;
  std::map<std::string, std::unique_ptr<SQLite::Statement>, std::less<>> statements;
};

/// Binds a flag, which SQLite keeps as 0 or 1.
inline Database::Value Bit(bool _flag) { return std::int64_t{_flag ? 1 : 0}; }

}  // namespace piecemeal::server
