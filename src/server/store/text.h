#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace piecemeal::server {

/// The length in 16-bit units, which is how the app counts. Nothing for bytes that are not UTF-8.
std::optional<int> LengthInUnits(std::string_view _text);

/// A key under which texts that differ only in case are equal, in any script.
std::string FoldCase(std::string_view _text);

bool IsBlank(std::string_view _text);
bool HasControlCharacters(std::string_view _text);

/// The start of any bytes as one line of well-formed text, fit for a log.
std::string Excerpt(std::string_view _bytes, int _maxUnits);

/// One plain address, with nothing in it that could add a recipient or a header to a mail.
bool IsEmailAddress(std::string_view _text);

/// The host of an http or https address; nothing for any other text.
std::optional<std::string> HostOfWebAddress(std::string_view _text);

}  // namespace piecemeal::server
