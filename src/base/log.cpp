/*
 * Formats a line, masks the secrets in it, blanks its control characters and passes it to the
 * redirected sink or, without one, to the coloured console. One process-wide state holds the
 * switch, the sink and the console. The masking visits the '=' and ':' signs, looks back for a
 * secret key and forward for the extent of its value. It also understands JSON quoted inside a
 * JSON string, where the quotes carry backslashes.
 */
#include "base/log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/ansicolor_sink.h>

namespace piecemeal::Log {
namespace {

/// A value is secret when its key, in lower case, ends in one of these.
constexpr std::array<std::string_view, 7> SECRET_KEYS = {
    "account_id", "unique_id", "clientid", "client_id", "password", "voice_key", "token"};

struct State {
  // This sink type does no locking of its own; the mutex held in `Write` keeps lines from mixing.
  State() : console("", std::make_shared<spdlog::sinks::ansicolor_stderr_sink_st>()) {
    console.set_pattern("%Y-%m-%d %H:%M:%S.%e %^%L%$ %v");
    console.set_level(spdlog::level::debug);
  }

  // Atomic because it is read without the mutex.
  std::atomic<bool> verbose = false;
  std::mutex mutex;
  spdlog::logger console;
  std::function<void(Level, std::string_view)> sink;
};

State& TheLog() {
  // Never destroyed: other threads and static destructors may log while the process ends.
  static State& state = *new State;
  return state;
}

bool EndsInSecretKey(std::string_view _text) {
  return std::ranges::any_of(SECRET_KEYS, [_text](std::string_view _key) {
    return _text.size() >= _key.size() &&
           qstrnicmp(_text.data() + _text.size() - _key.size(), _key.data(), _key.size()) == 0;
  });
}

/// Where the JSON string that begins at `_start` ends, its quotes being `_depth` backslashes deep.
std::size_t EndOfString(std::string_view _text, std::size_t _start, std::size_t _depth) {
  std::size_t backslashes = 0;
  for (std::size_t i = _start; i < _text.size(); ++i) {
    // At depth 1 a closing quote has one backslash, and an escaped quote within the value has
    // three. An escaped backslash adds four, so five before a quote still end the string, as 5 % 4
    // is 1. The result leaves out the closing quote's own backslashes.
    if (_text[i] == '"' && backslashes % (2 * _depth + 2) == _depth) return i - _depth;
    backslashes = _text[i] == '\\' ? backslashes + 1 : 0;
  }
  return _text.size();
}

struct Range {
  std::size_t begin = 0;
  std::size_t end = 0;
};

/// The secret value that follows the '=' or ':' at `_at`; empty when there is none.
Range SecretAfter(std::string_view _text, std::size_t _at) {
  const auto upTo = [_text](std::string_view _stops, std::size_t _from) {
    return Range{_from, std::min(_text.find_first_of(_stops, _from), _text.size())};
  };
  const std::string_view before = _text.substr(0, _at);
  if (_text[_at] == '=') return EndsInSecretKey(before) ? upTo("& \n", _at + 1) : Range{};

  // Skips the blanks, quotes and backslashes between the key and the colon.
  if (!EndsInSecretKey(before.substr(0, before.find_last_not_of(" \\\"") + 1))) return {};
  const std::size_t value = _text.find_first_not_of(' ', _at + 1);
  const std::size_t quote = _text.find_first_not_of('\\', value);
  if (quote == std::string_view::npos) return {};
  if (_text[quote] != '"') return upTo(",} \n", value);
  // The backslashes before the opening quote give the depth: \"token\":\"abc\" has depth 1, and
  // the range covers just abc.
  return {quote + 1, EndOfString(_text, quote + 1, quote - value)};
}

/// Text from people and servers must not forge lines or steer the terminal.
std::string OnOneLine(std::string _text) {
  // Taking the bytes as unsigned keeps non-ASCII UTF-8 intact.
  std::ranges::replace_if(_text, [](unsigned char _c) { return _c < ' ' || _c == 0x7F; }, ' ');
  return _text;
}

}  // namespace

void SetVerbose(bool _verbose) { TheLog().verbose = _verbose; }

bool IsVerbose() { return TheLog().verbose; }

void Redirect(std::function<void(Level, std::string_view)> _sink) {
  const std::scoped_lock lock(TheLog().mutex);
  TheLog().sink = std::move(_sink);
}

std::string MaskCredentials(std::string_view _text) {
  std::string masked;
  std::size_t copied = 0;
  for (std::size_t at = _text.find_first_of("=:"); at != std::string_view::npos;
       at = _text.find_first_of("=:", std::max(at + 1, copied))) {
    // The search resumes behind a masked value, so a separator within it is not examined again:
    // "token=ab=c&x=1" becomes "token=***&x=1".
    const Range secret = SecretAfter(_text, at);
    if (secret.begin >= secret.end) continue;
    masked.append(_text.substr(copied, secret.begin - copied)).append("***");
    copied = secret.end;
  }
  return masked.append(_text.substr(copied));
}

void Write(Level _level, fmt::string_view _format, fmt::format_args _arguments) {
  // In the order of `Level`, whose value is the index.
  constexpr std::array LEVELS = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                 spdlog::level::err};
  const std::string line = OnOneLine(MaskCredentials(fmt::vformat(_format, _arguments)));
  State& log = TheLog();
  const std::scoped_lock lock(log.mutex);
  if (log.sink) {
    // The sink runs with the mutex held, so it must not log or call `Redirect` itself.
    log.sink(_level, line);
  } else {
    log.console.log(LEVELS.at(static_cast<std::size_t>(_level)), spdlog::string_view_t(line));
  }
}

}  // namespace piecemeal::Log
