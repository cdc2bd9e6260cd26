#pragma once

#include <QString>

#include "base/voice_settings.h"

namespace piecemeal {

/// What the settings file and the flags decide.
struct AppSettings {
  /// The web service's address, ending with a slash.
  QString baseUrl = "http://127.0.0.1:8470/";
  /// Stands on the box of a puzzle that names no artist.
  QString defaultArtistName = "Piecemeal";
  /// The artists' web page, which is also the link of a puzzle that has none of its own.
  QString artistUrl;
  /// How to reach the developers.
  QString contactUrl;
  /// Where the app can be reviewed. Without it the user is never asked for a rating.
  QString reviewUrl;
  /// Whatever is empty here is taken from the connect reply.
  VoiceSettings voice;
};

}  // namespace piecemeal
