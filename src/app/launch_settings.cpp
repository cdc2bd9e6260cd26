/*
 * Turns the settings file and the server flag into one AppSettings. Each value starts from its
 * default there and is replaced by what the file holds. The links and the server address are
 * checked here. The flag is weighed after the whole file has been read, so the file's links are
 * checked even when a flag is given.
 */
#include "app/launch_settings.h"

#include <QUrl>
#include <optional>

#include "base/settings_file.h"

namespace piecemeal {

namespace {

// Each setting is commented out, so a fresh file changes nothing. The [links] and [voice] headings
// are live, so that a key uncommented below one is found under its prefix, as `artist` is under
// `links.artist`. Keys without a prefix have to stay above the first heading.
constexpr std::string_view COMMENTED_DEFAULTS =
    R"(# Piecemeal's settings. The app reads this file when it starts, and never changes it.
# To set something, remove the "#" before it.

# The server to play on. The flag --server wins over this.
# server = "http://127.0.0.1:8470/"

# The name on the box of a puzzle that names no artist.
# default_artist = "Piecemeal"

[links]
# The artists' web page, for the help and contact pages and for puzzles without a link of their own.
# artist = "https://example.org/artists"

# How to reach the developers.
# contact = "mailto:hello@example.org"

# Where the app can be reviewed. Without this, nobody is ever asked for a rating.
# review = "https://example.org/review"

[voice]
# The server tells the app all of these. Set one only to overrule it, as when its voice relay is
# reached through another address or port.
# server = "example.org:8472"
# issuer = ""
# domain = ""
# key = ""
# relay_key = ""
)";

constexpr std::string_view SERVER_RULE = "must be an http or https address without a query";

/// With its closing slash.
std::optional<QString> AsBaseUrl(const QString& _text) {
  const QUrl url(_text, QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") ||
      url.host().isEmpty() || url.hasQuery() || url.hasFragment()) {
    return std::nullopt;
  }
  return _text.endsWith('/') ? _text : _text + '/';
}

// Read works on a std::string, so the text goes there and back. It starts out as the current
// value, which survives when Read leaves it alone.
void ReadText(const SettingsFile& _file, std::string_view _key, QString& _value) {
  std::string text = _value.toStdString();
  _file.Read(_key, text);
  _value = QString::fromStdString(text);
}

void ReadLink(const SettingsFile& _file, std::string_view _key, QString& _value) {
  ReadText(_file, _key, _value);
  // An empty link passes. A bare "example.org" has no scheme and is refused.
  if (!_value.isEmpty() &&
      !QStringList{"http", "https", "mailto"}.contains(QUrl(_value).scheme())) {
    _file.Refuse(_key, "must be an http, https or mailto address");
  }
}

}  // namespace

AppSettings LoadAppSettings(const std::filesystem::path& _file, const std::string& _serverFlag) {
  const SettingsFile file(_file, COMMENTED_DEFAULTS);
  AppSettings settings;
  ReadText(file, "server", settings.baseUrl);
  ReadText(file, "default_artist", settings.defaultArtistName);
  ReadLink(file, "links.artist", settings.artistUrl);
  ReadLink(file, "links.contact", settings.contactUrl);
  ReadLink(file, "links.review", settings.reviewUrl);
  file.Read("voice.server", settings.voice.server);
  file.Read("voice.issuer", settings.voice.issuer);
  file.Read("voice.domain", settings.voice.domain);
  file.Read("voice.key", settings.voice.key);
  file.Read("voice.relay_key", settings.voice.relayKey);

  const bool flagged = !_serverFlag.empty();
  // With a flag, the file's server is not looked at. The two sources fail separately, so that the
  // message names the one that was wrong.
  const auto baseUrl = AsBaseUrl(flagged ? QString::fromStdString(_serverFlag) : settings.baseUrl);
  if (!baseUrl && flagged) throw SettingsError("--server " + std::string(SERVER_RULE) + '.');
  if (!baseUrl) file.Refuse("server", SERVER_RULE);
  // Relies on Refuse not returning, since `baseUrl` would be empty after it.
  settings.baseUrl = *baseUrl;
  return settings;
}

}  // namespace piecemeal
