#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

template <>
struct fmt::formatter<QString> : fmt::formatter<std::string_view> {
  auto format(const QString& _text, format_context& _context) const {
    return formatter<std::string_view>::format(_text.toStdString(), _context);
  }
};

/// The log of the process, on standard error, usable from any thread. Every line passes through
/// `MaskCredentials`, so callers may log addresses, commands and replies as they are.
namespace piecemeal::Log {

enum class Level { Verbose, Info, Warning, Error };

/// Whether the per-event and per-reply lines are written.
void SetVerbose(bool _verbose);
bool IsVerbose();

/// Sends the finished lines to `_sink` in place of standard error; an empty one undoes that.
void Redirect(std::function<void(Level, std::string_view)> _sink);

/// Replaces the values of identifiers, passwords, keys and tokens by "***", in queries and in JSON.
std::string MaskCredentials(std::string_view _text);

void Write(Level _level, fmt::string_view _format, fmt::format_args _arguments);

template <class... Args>
void Verbose(fmt::format_string<const Args&...> _format, const Args&... _arguments) {
  if (IsVerbose()) Write(Level::Verbose, _format, fmt::make_format_args(_arguments...));
}

template <class... Args>
void Info(fmt::format_string<const Args&...> _format, const Args&... _arguments) {
  Write(Level::Info, _format, fmt::make_format_args(_arguments...));
}

template <class... Args>
void Warning(fmt::format_string<const Args&...> _format, const Args&... _arguments) {
  Write(Level::Warning, _format, fmt::make_format_args(_arguments...));
}

template <class... Args>
void Error(fmt::format_string<const Args&...> _format, const Args&... _arguments) {
  Write(Level::Error, _format, fmt::make_format_args(_arguments...));
}

}  // namespace piecemeal::Log
