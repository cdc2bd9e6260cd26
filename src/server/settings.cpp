/*
 * Builds a ServerSettings from the settings.toml of a data folder. Load passes the file and one
 * settings object through a reader for each section. A reader hands the current value, at first
 * the default, to Read by reference and then checks the result, so defaults go through the same
 * checks as values from the file. Rules that span sections are checked in Load once the sections
 * involved have been read.
 */
#include "server/settings.h"

#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "base/settings_file.h"
#include "server/store/text.h"
#include "server/web/http/addresses.h"

namespace piecemeal::server {
namespace {

// Each setting is commented out, so a freshly written file changes nothing. The numbers are plain
// text and nothing ties them to the initialisers in the headers: whoever changes a default there
// has to change it here too.
constexpr std::string_view COMMENTED_DEFAULTS =
    R"toml(# Settings of piecemeal-server, read when it starts. Flags on the command line win over them.
# Each is shown with its default or an example: take away the "#" to set it.

[network]
# The address to listen on: "0.0.0.0" for all of IPv4, "::" for IPv6 as well.
#listen = "127.0.0.1"
# TCP ports of the web service and the game server, and the UDP port of the voice relay.
#http_port = 8470
#game_port = 8471
#voice_port = 8472
# The base URL that players use. Its host is also where their apps look for the game server.
# Without it, each app is told the address that it used itself.
#public_url = "https://puzzles.example.org/"
# Threads that relay the game link: 0 for one a processor core. The tables gather on as few of them
# as carry the load, and spread to more as it grows.
#game_threads = 0
# The shortest turn of such a thread, in microseconds. A thread that has little to do sleeps for the
# rest of its turn and then relays what arrived meanwhile together, which saves processor time and
# delays an event by up to this much. 0 relays each event at once.
#game_turn_microseconds = 1500
# The IP address of a reverse proxy whose X-Forwarded-For header names the real sender.
#trusted_proxy = "127.0.0.1"

[tls]
# PEM files, relative to this folder. With them the web service speaks HTTPS only.
#certificate = "fullchain.pem"
#key = "privkey.pem"

[accounts]
# Whether everybody may upload pictures and create workshops, without a "grant".
#new_accounts_may_host = false
# What the app opens for a player who wants to give feedback.
#contact_url = "mailto:puzzles@example.org"

[storage]
# What one account may keep: the puzzles that it starts, including finished ones, their saved
# tables (each up to 1 MiB), and the pictures that it uploads for its workshops. Beyond these the
# server refuses to start, save, or take a picture that would need more room.
#instances_per_account = 999
#saved_mib_per_account = 256
#workshop_pictures_per_account = 300
#workshop_picture_mib_per_account = 300
# What the people behind one address (an IPv6 /64) may add in a day, over every account that they
# use: each puzzle started counts 16 KiB, and a save counts what it makes a table grow. Raise it
# for a school or an office that plays from one address.
#new_mib_per_address_a_day = 64

[mail]
# Without an SMTP server, each mail is written as a file to outbox/ in this folder. With one,
# public_url must be set, since the links in mails lead there.
#smtp_url = "smtps://mail.example.org"
#username = "puzzles"
#password = ""
#from = "puzzles@example.org"
# Turn this off only for an "smtp://" relay on this same machine.
#require_tls = true

[limits]
# Connections that the web service holds open at once; fewer if the process may not open twice as
# many files. When all are taken, a new one closes the one that has waited longest for its headers,
# or else the oldest of the address that holds the most.
#web_connections = 10000
# Connections from one IPv4 address or one IPv6 /64 network at once; 0 for no limit. Neither this
# nor the request limits apply under --no-rate-limits or behind a trusted proxy.
#web_connections_per_address = 256
# Seconds in which a connection must finish its request headers, after it opens or after a reply.
#header_seconds = 8
# Addresses and accounts that the request limits keep track of. When that many are known, the
# longest unseen are forgotten to make room.
#tracked_senders = 200000

[voice]
# Log-ins that the voice relay opens a second, from all addresses together. Each costs it a key
# exchange, some 30 to 60 microseconds; the rest of a flood is dropped unread.
#hello_checks_per_second = 10000
# Genuine log-ins a second from one address. An app sends four a second until it is answered.
#hellos_per_address = 10
)toml";

// The port is read into an int, which is wider than a port, so that a number out of range can be
// seen and refused. Cut to 16 bits first, 70000 would pass as 4464. Both ends, 0 and 65535, are
// accepted.
void ReadPort(const SettingsFile& _file, std::string_view _key, int& _port) {
  _file.Read(_key, _port);
  if (_port < 0 || _port > std::numeric_limits<std::uint16_t>::max()) {
    _file.Refuse(_key, "must be a port number");
  }
}

void ReadIpAddress(const SettingsFile& _file, std::string_view _key, std::string& _address) {
  _file.Read(_key, _address);
  // An empty text is let through unparsed, because that is how trustedProxy says that there is no
  // proxy.
  if (!_address.empty() && !ParseIpAddress(_address)) _file.Refuse(_key, "must be an IP address");
}

void ReadNetwork(const SettingsFile& _file, ServerSettings& _settings) {
  ReadIpAddress(_file, "network.listen", _settings.listenAddress);
  ReadPort(_file, "network.http_port", _settings.httpPort);
  ReadPort(_file, "network.game_port", _settings.gamePort);
  ReadPort(_file, "network.voice_port", _settings.voicePort);
  ReadIpAddress(_file, "network.trusted_proxy", _settings.trustedProxy);
  _file.Read("network.game_threads", _settings.gameThreads);
  if (_settings.gameThreads < 0) _file.Refuse("network.game_threads", "must not be negative");
  // A tenth of a second would already be felt at the table.
  constexpr int MOST_TURN_MICROSECONDS = 100'000;
  _file.Read("network.game_turn_microseconds", _settings.gameTurnMicroseconds);
  // Both ends are allowed. 0 has a meaning of its own: each event is relayed at once.
  if (_settings.gameTurnMicroseconds < 0 ||
      _settings.gameTurnMicroseconds > MOST_TURN_MICROSECONDS) {
    _file.Refuse("network.game_turn_microseconds",
                 fmt::format("must be between 0 and {}", MOST_TURN_MICROSECONDS));
  }

  std::string& url = _settings.publicUrl;
  _file.Read("network.public_url", url);
  // This return has to come before the slash is added. Otherwise an unset URL would become "/",
  // and the check in Load that mail has a public URL would no longer see it as empty.
  if (url.empty()) return;
  if (!HostOfWebAddress(url)) _file.Refuse("network.public_url", "must be an http or https URL");
  // A URL that is set thus ends in a slash, whichever way it was written, and a relative path can
  // be appended to it directly.
  if (!url.ends_with('/')) url += '/';
}

void ReadTls(const SettingsFile& _file, ServerSettings& _settings) {
  std::string certificate;
  std::string key;
  _file.Read("tls.certificate", certificate);
  _file.Read("tls.key", key);
  // The comparison is true when exactly one of the two is given. Neither is fine and leaves both
  // paths in the settings empty.
  if (certificate.empty() != key.empty())
    _file.Refuse("tls.key", "must be set with the certificate");
  // Joining an empty name to the folder would give the folder's own path, which is not empty, so
  // unset files must not reach the lines below.
  if (certificate.empty()) return;
  // The data folder has to be in the settings by now. A relative name is looked up inside it,
  // while an absolute path replaces it, as operator/ does for std::filesystem::path.
  _settings.tlsCertificate = _settings.dataFolder / certificate;
  _settings.tlsKey = _settings.dataFolder / key;
}

// Reads a whole number that has a lower bound but no upper one besides that of int. A negative
// value gets its own message: with a _least of 1, -5 is refused as negative and 0 as less than 1.
// With the default _least the second check has nothing left to catch.
void ReadCount(const SettingsFile& _file, std::string_view _key, int& _count, int _least = 0) {
  _file.Read(_key, _count);
  if (_count < 0) _file.Refuse(_key, "must not be negative");
  if (_count < _least) _file.Refuse(_key, fmt::format("must be at least {}", _least));
}

void ReadLimits(const SettingsFile& _file, WebLimits& _limits) {
  // The request limits need room for a few of each kind.
  constexpr int LEAST_TRACKED = 100;
  ReadCount(_file, "limits.web_connections", _limits.connections, 1);
  // The only one of these limits that may be 0, which here means no limit.
  ReadCount(_file, "limits.web_connections_per_address", _limits.connectionsPerAddress);
  ReadCount(_file, "limits.header_seconds", _limits.headerSeconds, 1);
  ReadCount(_file, "limits.tracked_senders", _limits.trackedSenders, LEAST_TRACKED);
}

void ReadMail(const SettingsFile& _file, MailSettings& _mail) {
  _file.Read("mail.smtp_url", _mail.smtpUrl);
  _file.Read("mail.username", _mail.username);
  _file.Read("mail.password", _mail.password);
  _file.Read("mail.from", _mail.from);
  _file.Read("mail.require_tls", _mail.requireTls);
  // The sender is checked even when no smtp_url is set, so the default address has to pass as
  // well.
  if (!IsEmailAddress(_mail.from)) _file.Refuse("mail.from", "must be a plain e-mail address");
}

// The limits are kept in bytes but written in the file as MiB. Each default is shifted down to
// MiB, offered to the file, and shifted back up, so 256 becomes 268435456 bytes. A default that is
// not a whole number of MiB would be rounded down on the way, even when the file does not mention
// it.
void ReadStorage(const SettingsFile& _file, StorageLimits& _limits) {
  constexpr unsigned MIB_SHIFT = 20;
  auto savedMib = static_cast<int>(_limits.savedBytes >> MIB_SHIFT);
  auto pictureMib = static_cast<int>(_limits.workshopPictureBytes >> MIB_SHIFT);
  auto newMib = static_cast<int>(_limits.bytesPerAddressADay >> MIB_SHIFT);
  ReadCount(_file, "storage.instances_per_account", _limits.instances);
  ReadCount(_file, "storage.saved_mib_per_account", savedMib);
  ReadCount(_file, "storage.workshop_pictures_per_account", _limits.workshopPictures);
  ReadCount(_file, "storage.workshop_picture_mib_per_account", pictureMib);
  ReadCount(_file, "storage.new_mib_per_address_a_day", newMib, 1);
  // Widening to 64 bits has to come before the shift: 2048 MiB is 2^31 bytes, already too much for
  // an int. In 64 bits even the largest int fits after the shift.
  _limits.savedBytes = std::int64_t{savedMib} << MIB_SHIFT;
  _limits.workshopPictureBytes = std::int64_t{pictureMib} << MIB_SHIFT;
  _limits.bytesPerAddressADay = std::int64_t{newMib} << MIB_SHIFT;
}

/// 0 closes voice to everybody.
void ReadVoice(const SettingsFile& _file, HelloLimits& _hellos) {
  ReadCount(_file, "voice.hello_checks_per_second", _hellos.checksPerSecond);
  ReadCount(_file, "voice.hellos_per_address", _hellos.perAddressPerSecond);
}

}  // namespace

ServerSettings ServerSettings::Load(const std::filesystem::path& _dataFolder) {
  const SettingsFile file(_dataFolder / "settings.toml", COMMENTED_DEFAULTS);
  ServerSettings settings;
  // Set before the readers run, since ReadTls resolves its file names against it.
  settings.dataFolder = _dataFolder;
  ReadNetwork(file, settings);
  ReadTls(file, settings);
  ReadMail(file, settings.mail);
  // Without it, a mailed link leads wherever the request that asked for it said the server is, and
  // a link that undoes a change of address must reach this server.
  if (!settings.mail.smtpUrl.empty() && settings.publicUrl.empty()) {
    file.Refuse("network.public_url", "must be set for mail to go out through mail.smtp_url");
  }
  ReadStorage(file, settings.storage);
  ReadLimits(file, settings.limits);
  ReadVoice(file, settings.voiceHellos);
  file.Read("accounts.new_accounts_may_host", settings.newAccountsMayHost);
  file.Read("accounts.contact_url", settings.contactUrl);
  // No key sets rateLimits, so it leaves here as its default, true. Turning it off is up to the
  // caller.
  return settings;
}

}  // namespace piecemeal::server
