/*
 * Cuts a fuzz input into parts and decodes their escapes; the parts are views into the caller's
 * text, which has to outlive them.
 */
#include "fuzz/target.h"

#include <QByteArray>
#include <algorithm>

namespace piecemeal::fuzz {

std::vector<std::string_view> Split(std::string_view _text, char _separator) {
  std::vector<std::string_view> parts;
  while (!_text.empty()) {
    const std::string_view part = _text.substr(0, _text.find(_separator));
    if (!part.empty()) parts.push_back(part);
    // The last part has no separator after it, hence the minimum: "a,b" loses 2 characters, then
    // 1.
    _text.remove_prefix(std::min(part.size() + 1, _text.size()));
  }
  return parts;
}

std::string Unescape(std::string_view _text) {
  return QByteArray::fromPercentEncoding({_text.data(), std::ssize(_text)}).toStdString();
}

}  // namespace piecemeal::fuzz
