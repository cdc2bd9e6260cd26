#pragma once

namespace piecemeal {

class Clock;
class Device;
class Files;
class Http;
class Input;
class Localization;
class Preferences;
class Sound;
class Tcp;
class Voice;

/// Everything that one app gets from the world outside it.
struct Platform {
  Clock& clock;
  Device& device;
  Files& files;
  Http& http;
  Input& input;
  Localization& localization;
  Preferences& preferences;
  Sound& sound;
  Tcp& tcp;
  /// Null for an app without voice chat.
  Voice* voice = nullptr;
};

}  // namespace piecemeal
