/*
 * Runs the desktop HTTP and TCP classes against a listener in the same process, with the test
 * writing the server's half of each exchange. A test sends a call, takes the request in with
 * Receive, which also sets the socket that the replies go out on, and then has Answer write a
 * reply and wait for the outcome. Answer therefore has to come after Receive. The certificate test
 * brings its own TLS server instead.
 */
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>

#include <gmock/gmock.h>

#include "base/atomic_file.h"
#include "platform/desktop/desktop_http.h"
#include "platform/desktop/desktop_tcp.h"
#include "support/temp_folder.h"
#include "support/wait_for.h"

namespace piecemeal {
namespace {

using testing::HasSubstr;

/// The test plays the server by hand, over a real socket.
class Loopback : public testing::Test {
 protected:
  // No port is given, so the system picks a free one, and Url has to ask the listener for it.
  Loopback() { listener.listen(QHostAddress::LocalHost); }

  QString Url() const { return QString("http://127.0.0.1:%1/a").arg(listener.serverPort()); }

  /// Accepts a connection and reads until `_end` has arrived.
  std::string Receive(std::string_view _end) {
    EXPECT_TRUE(WaitFor([this] { return listener.hasPendingConnections(); }));
    peer = listener.nextPendingConnection();
    std::string received;
    // A request may arrive in pieces, so each poll appends what has come and checks the whole. The
    // marker must be the very end of the request, not just occur in it.
    EXPECT_TRUE(
        WaitFor([&] { return (received += peer->readAll().toStdString()).ends_with(_end); }));
    return received;
  }

  // `_missing` only raises the announced length: "cut" with 3 missing promises 6 bytes, sends 3
  // and hangs up.
  HttpResponse Answer(const HttpCall& _call, int _status, const std::string& _body,
                      std::size_t _missing = 0) {
    peer->write(fmt::format("HTTP/1.1 {} X\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}",
                            _status, _body.size() + _missing, _body)
                    .c_str());
    // Qt sends what is still buffered before it closes, so the reply is not lost.
    peer->disconnectFromHost();
    return Outcome(_call);
  }

  static HttpResponse Outcome(const HttpCall& _call) {
    EXPECT_TRUE(WaitFor([&] { return _call.Done(); }));
    return _call.Response();
  }

  QTcpServer listener;
  // Owned by the listener, as its child, and replaced by each Receive.
  QTcpSocket* peer = nullptr;
  DesktopHttp http;
};

TEST_F(Loopback, AnErrorStatusStillDeliversItsBody) {
  for (const int status : {200, 400, 401, 404, 500}) {
    const auto call = http.Send({.url = Url() + "?name=" + UrlEscape("a+b &é")});
    // "é" is escaped as its two UTF-8 bytes, and the space at the end shows that nothing follows
    // the query.
    EXPECT_THAT(Receive("\r\n\r\n"), HasSubstr("GET /a?name=a%2Bb%20%26%C3%A9 "));
    const HttpResponse response = Answer(*call, status, "body");
    EXPECT_EQ(response.networkError, "") << status;
    EXPECT_EQ(response.IsHttpError(), status != 200);
    EXPECT_EQ(response.body, "body");
  }
}

TEST_F(Loopback, FormsAndFilesArePosted) {
  auto call = http.Send(
      {.url = Url(), .method = HttpRequest::Method::Form, .fields = {{"a", "1&2"}, {"b", "+"}}});
  // The wait is the check: it succeeds only if the body ends like this, with the "&" inside a
  // value escaped and the one between fields bare.
  Receive("\r\n\r\na=1%262&b=%2B");
  EXPECT_TRUE(Answer(*call, 200, "").Succeeded());

  call = http.Send({.url = Url(),
                    .method = HttpRequest::Method::Multipart,
                    .fields = {{"picture", std::string("\0\1", 2), "p.jpg", "image/jpeg"}}});
  using namespace std::string_literals;
  // The suffix keeps the null byte in the expected text, which a plain literal would end at.
  EXPECT_THAT(
      Receive("--\r\n"),
      HasSubstr("\"picture\"; filename=\"p.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n\0\1"s));
  EXPECT_TRUE(WaitFor([&] { return call->UploadProgress() == 1; }));
}

TEST_F(Loopback, OnlyAWholeGoodDownloadReplacesTheFile) {
  const TempFolder folder;
  ASSERT_FALSE(WriteFileAtomically(folder / "1.jpg", "old"));
  // The good download has to come last, since the others expect "old" to be still there. "far too
  // long" has 12 bytes where 8 are allowed.
  const struct {
    int status;
    const char* body;
    std::size_t missing;
    const char* file;
  } CASES[] = {{404, "gone", 0, "old"},
               {200, "cut", 3, "old"},
               {200, "far too long", 0, "old"},
               {200, "new", 0, "new"}};
  for (const auto& c : CASES) {
    const auto call = http.Send(
        {.url = Url(), .downloadPath = QString::fromStdString(folder / "1.jpg"), .maxBytes = 8});
    Receive("\r\n\r\n");
    EXPECT_EQ(Answer(*call, c.status, c.body, c.missing).Succeeded(), c.file == std::string("new"));
    EXPECT_EQ(ReadWholeFile(folder / "1.jpg"), c.file) << c.body;
  }
}

TEST_F(Loopback, SilenceAndOtherSchemesAreNetworkErrors) {
  // Nothing answers here, so only a timeout can end the first two calls.
  for (const HttpRequest& request : {HttpRequest{.url = Url(), .silenceTimeout = 0.05},
                                     HttpRequest{.url = Url(), .totalTimeout = 0.05},
                                     HttpRequest{.url = "file:///etc/passwd"}}) {
    EXPECT_TRUE(Outcome(*http.Send(request)).IsNetworkError());
  }
}

TEST_F(Loopback, ACertificateThatNobodyVouchesForIsRefused) {
  QProcess openssl;
  openssl.startCommand(
      "openssl req -x509 -newkey rsa:2048 -nodes -keyout - -subj /CN=localhost "
      "-addext subjectAltName=IP:127.0.0.1");
  ASSERT_TRUE(openssl.waitForFinished(60'000));
  const QByteArray pem = openssl.readAllStandardOutput();
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(QSslCertificate(pem));
  configuration.setPrivateKey(QSslKey(pem, QSsl::Rsa));
  QSslServer secure;
  secure.setSslConfiguration(configuration);
  ASSERT_TRUE(secure.listen(QHostAddress::LocalHost));

  const auto call = http.Send({.url = QString("https://127.0.0.1:%1/").arg(secure.serverPort())});
  EXPECT_THAT(Outcome(*call).networkError.toStdString(), HasSubstr("self-signed"));
}

// The address is taken by value because the coroutine's frame then keeps its own copy, while the
// caller's temporary is gone once the task is suspended.
Task FetchAndDrop(Http* _http, QString _url) { co_await _http->Fetch({.url = _url}); }

TEST_F(Loopback, ATaskThatEndsMidRequestHangsUp) {
  const FrameClock clock;
  Scheduler scheduler(clock);
  TaskScope tasks(scheduler);
  tasks.Start(FetchAndDrop(&http, Url()));
  // The request must have arrived first, so that the task is stopped while its call is under way.
  Receive("\r\n\r\n");
  tasks.StopAll();
  EXPECT_EQ(http.CallsInFlight(), 0);
  EXPECT_TRUE(WaitFor([this] { return peer->state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(Loopback, ALinkCarriesBytesUntilThePeerCloses) {
  using State = TcpConnection::State;
  // Kept because the listener reports port 0 once it is closed.
  const int port = listener.serverPort();
  auto link = DesktopTcp().Connect("127.0.0.1", port);
  ASSERT_TRUE(WaitFor([&] { return link->GetState() == State::Connected; }));
  EXPECT_TRUE(link->Write("hello"));
  Receive("hello");
  peer->write("goodbye");
  peer->disconnectFromHost();
  ASSERT_TRUE(WaitFor([&] { return link->GetState() == State::Closed; }));
  std::array<char, 4> buffer{};
  // Bytes that came before the close can still be read after it: 7 bytes through a buffer of 4
  // give 4, 3 and then 0.
  for (const char* expected : {"good", "bye", ""}) {
    const std::size_t count = link->Read(buffer);
    EXPECT_EQ(std::string(buffer.data(), count), expected);
  }
  EXPECT_FALSE(link->Write("late"));

  listener.close();
  link = DesktopTcp().Connect("127.0.0.1", port);
  EXPECT_TRUE(WaitFor([&] { return link->GetState() == State::Closed; }));
}

}  // namespace
}  // namespace piecemeal
