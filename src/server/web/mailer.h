#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "server/store/database.h"

namespace piecemeal::server {

struct MailSettings {
  /// Such as "smtps://mail.example.org". When empty, mail is written to the outbox folder.
  std::string smtpUrl = {};
  std::string username = {};
  std::string password = {};
  std::string from = "piecemeal@localhost";
  /// Whether an "smtp://" server must offer STARTTLS. Only a relay on the same machine may not.
  bool requireTls = true;
};

struct Mail {
  std::string to;       ///< Has passed `IsEmailAddress`.
  std::string subject;  ///< Our own words, in ASCII.
  std::string body;
};

/// Sends mail by SMTP, or leaves it in a folder as one file each. For any thread.
class Mailer {
 public:
  static std::filesystem::path OutboxOf(const std::filesystem::path& _dataFolder) {
    return _dataFolder / "outbox";
  }

  Mailer(MailSettings _settings, const std::filesystem::path& _dataFolder);

  /// Returns once the mail is handed over, which can take many seconds. Throws when it is not.
  void Send(const Mail& _mail, UnixTime _now);

 private:
  void WriteToOutbox(const std::string& _message, UnixTime _now);
  void SendBySmtp(const std::string& _to, std::string _message) const;

  MailSettings settings;
  std::filesystem::path outbox;
  std::mutex outboxMutex;
};

}  // namespace piecemeal::server
