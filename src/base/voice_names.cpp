#include "base/voice_names.h"

#include <charconv>

#include <fmt/core.h>

namespace piecemeal {

std::string VoiceAccountName(int _segmentID, int _userID) {
  return fmt::format("seg{}-user{}", _segmentID, _userID);
}

std::string PuzzleVoiceChannel(int _segmentID, int _instanceID) {
  return fmt::format("channel-{}-{}", _segmentID, _instanceID);
}

std::string WorkshopVoiceChannel(int _segmentID, int _workshopID) {
  return fmt::format("channel-workshop-{}-{}", _segmentID, _workshopID);
}

std::optional<int> UserOfVoiceAccount(int _segmentID, std::string_view _accountName) {
  const std::string_view digits =
      _accountName.substr(_accountName.find_last_not_of("0123456789") + 1);
  int userID = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), userID);
  // Only the one spelling counts, or a user could speak under a name that nobody has muted.
  if (VoiceAccountName(_segmentID, userID) != _accountName) return std::nullopt;
  return userID;
}

}  // namespace piecemeal
