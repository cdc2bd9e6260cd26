#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace piecemeal::fuzz {

/// Feeds hostile input to one part of the system. libFuzzer and the tests both run these.
class Target {
 public:
  virtual ~Target() = default;

  /// Throws when the input led to something that must never happen. As far as is affordable, every
  /// input meets the same state, so that one that fails does so again on its own.
  virtual void Run(std::string_view _input) = 0;
};

std::unique_ptr<Target> AppEvents();
std::unique_ptr<Target> GameCommands();
std::unique_ptr<Target> SavedState();
std::unique_ptr<Target> VoicePackets();
std::unique_ptr<Target> WebRequests();

inline void Expect(bool _holds, const char* _promise, std::string_view _evidence = {}) {
  if (!_holds) throw std::logic_error(_promise + (": " + std::string(_evidence)));
}

/// The parts between the separators, without the empty ones.
std::vector<std::string_view> Split(std::string_view _text, char _separator);

/// Turns "%00" and the like into bytes, so that an input can hold any and still be read and edited.
std::string Unescape(std::string_view _text);

/// Reads a digit as that number, and any other character as some number, below `_count`.
inline int Pick(char _character, int _count) {
  return static_cast<unsigned char>(_character - '0') % _count;
}

}  // namespace piecemeal::fuzz
