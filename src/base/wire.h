#pragma once

#include <string_view>

/// The framing of the game link, which the app and the server both speak. See docs/protocol.md.
namespace piecemeal::wire {

/// The app writes this once, before the first command of a connection.
inline constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
inline constexpr char COMMAND_TERMINATOR = '\0';
/// Follows every event, and is itself followed by one byte of no meaning.
inline constexpr char EVENT_SEPARATOR = '\x03';

}  // namespace piecemeal::wire
