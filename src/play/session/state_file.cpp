/*
 * Keeps one JSON file per instance ID, which wraps the table's state as a string beside a server
 * timestamp. Write() and Read() must agree on the two keys.
 */
#include "play/session/state_file.h"

#include "base/json.h"
#include "base/json_writer.h"
#include "base/log.h"
#include "platform/files.h"

namespace piecemeal {

namespace {

QString PathOf(int _instanceID) { return QStringLiteral("states/%1.json").arg(_instanceID); }

}  // namespace

std::optional<StateFile> StateFile::Read(const Files& _files, int _instanceID) {
  const QString path = PathOf(_instanceID);
  if (!_files.Exists(path)) return std::nullopt;
  const std::optional<std::string> contents = _files.Read(path);
  // An unreadable file fails here just as broken text does; `contents` then tells the two apart
  // for the log.
  const std::optional<Json> wrapper = Json::Parse(contents.value_or(""));
  if (!wrapper) {
    Log::Error("File Read Error\n{}",
               contents ? path + " holds no JSON text" : path + " cannot be read");
    return std::nullopt;
  }
  // JSON without a state counts as no copy, and is not logged as an error.
  if (!(*wrapper)["state"].Exists()) return std::nullopt;
  Log::Info("Read state from file {}", path);
  return StateFile{(*wrapper)["server_timestamp"].Int64(), (*wrapper)["state"].Utf8()};
}

void StateFile::Write(Files& _files, int _instanceID) const {
  // The state is put inside a quoted string, so a quote in it must be escaped or it would end the
  // string early.
  const std::string wrapper = fmt::format(R"({{"server_timestamp": "{}", "state": "{}"}})",
                                          server_timestamp, EscapeJson(state));
  Log::Verbose("state_wrapper_json: {}", wrapper);
  if (const std::error_code error = _files.Write(PathOf(_instanceID), wrapper)) {
    Log::Error("File Write Error\n{}", error.message());
  }
}

}  // namespace piecemeal
