#pragma once

#include <optional>
#include <string>
#include <string_view>

/// How users and rooms are named in voice chat. App and relay must agree on these.
namespace piecemeal {

std::string VoiceAccountName(int _segmentID, int _userID);
std::string PuzzleVoiceChannel(int _segmentID, int _instanceID);
std::string WorkshopVoiceChannel(int _segmentID, int _workshopID);

/// The reverse of `VoiceAccountName`; nothing for a name of another form or segment.
std::optional<int> UserOfVoiceAccount(int _segmentID, std::string_view _accountName);

}  // namespace piecemeal
