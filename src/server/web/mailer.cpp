/*
 * Turns a mail into one complete message text, then either writes it as a file to the outbox or
 * hands it to an SMTP server through libcurl. An empty `smtpUrl` chooses the outbox. Both ways
 * take the same composed text and report failure by throwing.
 */
#include "server/web/mailer.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <curl/curl.h>
#include <fmt/chrono.h>

#include "base/atomic_file.h"
#include "server/store/secrets.h"

namespace piecemeal::server {
namespace {

constexpr long SMTP_TIMEOUT_SECONDS = 15;

// The Message-ID ends in what follows the first '@' of `_from`, so "piecemeal@localhost" gives
// "localhost". Without an '@', npos + 1 wraps to 0 and the whole text is used.
std::string Compose(const Mail& _mail, const std::string& _from, UnixTime _now) {
  const std::string text = fmt::format(
      "Date: {:%a, %d %b %Y %H:%M:%S} +0000\n"
      "From: Piecemeal <{}>\n"
      "To: <{}>\n"
      "Subject: {}\n"
      "Message-ID: <{}@{}>\n"
      "MIME-Version: 1.0\n"
      "Content-Type: text/plain; charset=utf-8\n"
      "Content-Transfer-Encoding: 8bit\n"
      "\n{}",
      fmt::gmtime(_now), _from, _mail.to, _mail.subject, RandomToken(),
      _from.substr(_from.find('@') + 1), _mail.body);
  // Mail lines end in CR LF, so the body has to come with bare newlines: one that had CR LF
  // already would get a second CR.
  std::string message;
  for (const char character : text) {
    if (character == '\n') message += '\r';
    message += character;
  }
  return message;
}

}  // namespace

Mailer::Mailer(MailSettings _settings, const std::filesystem::path& _dataFolder)
    : settings(std::move(_settings)), outbox(OutboxOf(_dataFolder)) {}

void Mailer::Send(const Mail& _mail, UnixTime _now) {
  std::string message = Compose(_mail, settings.from, _now);
  if (settings.smtpUrl.empty()) {
    WriteToOutbox(message, _now);
  } else {
    SendBySmtp(_mail.to, std::move(message));
  }
}

void Mailer::WriteToOutbox(const std::string& _message, UnixTime _now) {
  // Held from the test for a free name to the end of the write, or two threads could settle on the
  // same number.
  const std::lock_guard lock(outboxMutex);
  // The names sort in the order of sending.
  for (int number = 1;; ++number) {
    const auto file = outbox / fmt::format("{:%Y%m%d-%H%M%S}-{:04}.eml", fmt::gmtime(_now), number);
    if (std::filesystem::exists(file)) continue;
    if (const std::error_code error = WriteFileAtomically(file, _message)) {
      throw std::system_error(error, "cannot write to the outbox");
    }
    return;
  }
}

void Mailer::SendBySmtp(const std::string& _to, std::string _message) const {
  // The stream reads directly from `_message`, which therefore has to stay unchanged until the
  // transfer is over.
  const std::unique_ptr<FILE, decltype(&fclose)> source(
      fmemopen(_message.data(), _message.size(), "r"), fclose);
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
      curl_slist_append(nullptr, _to.c_str()), curl_slist_free_all);
  // Declared last so that it is cleaned up first, while the stream and the list it points to still
  // exist.
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfer(curl_easy_init(),
                                                                     curl_easy_cleanup);
  if (!source || !recipients || !transfer) throw std::runtime_error("cannot prepare a mail");

  CURL* curl = transfer.get();
  curl_easy_setopt(curl, CURLOPT_URL, settings.smtpUrl.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(curl, CURLOPT_USE_SSL,
                   static_cast<long>(settings.requireTls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
  if (!settings.username.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings.username.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, settings.from.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READDATA, source.get());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, SMTP_TIMEOUT_SECONDS);
  // Keeps libcurl from using signals for its timeouts, which would not suit a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (const CURLcode result = curl_easy_perform(curl); result != CURLE_OK) {
    throw std::runtime_error(std::string("cannot send mail: ") + curl_easy_strerror(result));
  }
}

}  // namespace piecemeal::server
