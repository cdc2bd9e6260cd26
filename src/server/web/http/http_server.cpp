/*
 * Runs the web service on libmicrohttpd, whose single thread moves the bytes while lane pools run
 * the handler. OnRequest is called several times for one request: first it creates the Exchange
 * and goes to Begin, then pieces of the body go to TakeBody, and the call after the last piece
 * goes to Dispatch. That suspends the connection until a worker has stored the response and
 * resumed it, and the next call sends it. OnCompleted frees the Exchange and gives its bytes back
 * to the lane. Meanwhile ConnectionTable is told of each stage and rules on places and deadlines.
 */
#include "server/web/http/http_server.h"

#include <array>
#include <charconv>
#include <map>
#include <mutex>
#include <stdexcept>

#include <fcntl.h>
#include <microhttpd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/atomic_file.h"
#include "base/log.h"
#include "server/web/http/addresses.h"
#include "server/web/http/connection_table.h"
#include "server/web/http/form_reader.h"
#include "server/web/http/worker_pool.h"

namespace piecemeal::server {
namespace {

/// Above our own limit, for the connections that have been shut down to make room and that the
/// serving loop has not closed yet.
constexpr int CLOSING_HEADROOM = 256;
constexpr int SILENCE_SECONDS = 30;
/// Holds the request line and the headers, and so bounds them.
constexpr std::intptr_t CONNECTION_BUFFER_BYTES = 32 << 10;
/// For all the bodies in one lane together.
constexpr std::size_t MAX_BUFFERED_BYTES = std::size_t{256} << 20U;
/// For those of one origin, which could otherwise fill a lane with bodies that it never finishes.
/// The heavy lane's bodies are pictures.
constexpr std::size_t ORIGINS_SHARE = MAX_BUFFERED_BYTES / 16;
// A quarter of 256 MiB is 64 MiB, where an origin has 16 MiB in the other lanes.
constexpr std::size_t ORIGINS_HEAVY_SHARE = MAX_BUFFERED_BYTES / 4;

struct LaneWorkers {
  LaneWorkers(int _threads, std::size_t _maxWaiting) : pool(_threads, _maxWaiting) {}

  WorkerPool pool;
  // Touched by the serving thread only.
  std::size_t bufferedBytes = 0;
  // Holds only origins with bytes in this lane; OnCompleted removes an entry that falls to zero.
  std::map<std::string, std::size_t> bufferedBytesByOrigin;
};

/// One request, from its headers to the end of its reply.
struct Exchange {
  WebRequest request;
  Intake intake;
  // Writes into request.fields by reference, even from its destructor. It must therefore stay
  // declared after request, so that it is destroyed first, and the Exchange must not be moved.
  std::optional<FormReader> form;
  // What TakeBody has booked for this request, so that OnCompleted can subtract exactly that.
  std::size_t bodyBytes = 0;
  // Filled by a worker. Once it is there, the next OnRequest call sends it and does not dispatch
  // again.
  std::optional<WebResponse> response;
};

std::string ReadPemFile(const std::filesystem::path& _file) {
  // No path means that TLS is not asked for, which is not an error; a named file that is missing
  // or empty is one.
  if (_file.empty()) return {};
  std::optional<std::string> text = ReadWholeFile(_file);
  if (!text || text->empty()) throw std::runtime_error("cannot read " + _file.string());
  return *std::move(text);
}

/// The last header of that name: the one that a proxy in front of us has added.
std::string_view Header(MHD_Connection* _connection, const char* _name) {
  struct Search {
    const char* name;
    std::string_view value;
  } search{.name = _name, .value = {}};
  MHD_get_connection_values(
      _connection, MHD_HEADER_KIND,
      [](void* _search, MHD_ValueKind, const char* _key, const char* _value) {
        auto& wanted = *static_cast<Search*>(_search);
        if (strcasecmp(_key, wanted.name) == 0 && _value != nullptr) wanted.value = _value;
        return MHD_YES;
      },
      &search);
  // Points into the library's memory for this request, so whoever needs it for longer must copy
  // it.
  return search.value;
}

std::size_t AnnouncedBodyBytes(MHD_Connection* _connection) {
  const std::string_view text = Header(_connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
  std::size_t bytes = 0;
  // A missing, unreadable or overflowing length leaves 0 and passes the check in Begin. TakeBody
  // counts the bytes that really arrive, so the limit holds for those requests as well.
  std::from_chars(text.begin(), text.end(), bytes);
  return bytes;
}

HttpFields QueryFields(MHD_Connection* _connection) {
  HttpFields fields;
  MHD_get_connection_values_n(
      _connection, MHD_GET_ARGUMENT_KIND,
      [](void* _fields, MHD_ValueKind, const char* _key, std::size_t _keySize, const char* _value,
         std::size_t _valueSize) {
        (*static_cast<HttpFields*>(_fields))[{_key, _keySize}] =
            std::string_view(_value, _valueSize);
        return MHD_YES;
      },
      &fields);
  return fields;
}

/// Nothing when the file cannot be opened.
MHD_Response* ContentOfFile(const std::filesystem::path& _file) {
  const int file = open(_file.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return nullptr;
  struct stat status{};
  MHD_Response* content = nullptr;
  if (fstat(file, &status) == 0) {
    content = MHD_create_response_from_fd64(static_cast<std::uint64_t>(status.st_size), file);
  }
  // Once created, the response owns the descriptor and closes it; only without one is that left to
  // us.
  if (content == nullptr) close(file);
  return content;
}

MHD_Result Send(MHD_Connection* _connection, WebResponse _response) {
  MHD_Response* content = nullptr;
  if (!_response.file.empty()) {
    content = ContentOfFile(_response.file);
    // Content is still null here, so the error goes out through the branch for bodies in memory.
    if (content == nullptr) _response = WebResponse::Error(HttpStatus::NotFound, "not_found");
  }
  if (content == nullptr) {
    // The library must copy the body, because _response is gone when this function returns, while
    // the sending may go on long after.
    content = MHD_create_response_from_buffer(_response.body.size(), _response.body.data(),
                                              MHD_RESPMEM_MUST_COPY);
  }
  if (content == nullptr) return MHD_NO;
  MHD_add_response_header(content, MHD_HTTP_HEADER_CONTENT_TYPE, _response.contentType.c_str());
  MHD_add_response_header(content, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
  MHD_add_response_header(content, "X-Content-Type-Options", "nosniff");
  const MHD_Result result =
      MHD_queue_response(_connection, static_cast<unsigned>(_response.status), content);
  // Gives up our own reference only; the queued reply keeps the content alive until it has been
  // sent.
  MHD_destroy_response(content);
  return result;
}

int SocketOf(MHD_Connection* _connection) {
  return MHD_get_connection_info(_connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
}

/// Whom a connection is counted against: its IPv4 address or its IPv6 /64, as with requests.
std::string GroupOf(const sockaddr& _peer) { return OriginOf(IpAddressOf(_peer), {}, {}); }

/// Half of the descriptors that the process may open: the game server's players, the store and
/// the pictures being sent need the rest.
int ConnectionsThatFit(int _wanted) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return _wanted;
  // With 1024 descriptors and 10000 wanted this gives 512; with 65536 the half is 32768, and the
  // wanted 10000 stand.
  const auto fit = static_cast<int>(std::min<rlim_t>(limit.rlim_cur / 2, _wanted));
  if (fit < _wanted) {
    Log::Warning("The web service takes at most {} connections, to fit the descriptor limit", fit);
  }
  return fit;
}

ConnectionLimits LimitsOf(const HttpServerOptions& _options) {
  // Behind a proxy every connection has the proxy's address.
  const bool limitAddresses = _options.rateLimits && _options.trustedProxy.empty();
  return {.maxConnections = ConnectionsThatFit(_options.maxConnections),
          .maxPerGroup = limitAddresses ? _options.maxConnectionsPerAddress : 0,
          .headerDeadline = _options.headerDeadline,
          .requestDeadline = _options.requestDeadline};
}

}  // namespace

// The library gets this object's address for its callbacks, so it must stay in one place while the
// daemon runs; HttpServer keeps it behind a pointer.
class HttpServer::Daemon {
 public:
  Daemon(const HttpServerOptions& _options, HttpHandler& _handler);
  ~Daemon();

  // Asks the library for the bound port, which is the real one even when the options said 0.
  int Port() const { return MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT)->port; }
  void DropOverdueConnections() { connections.DropOverdue(); }

 private:
  static MHD_Result OnRequest(void* _self, MHD_Connection* _connection, const char* _path,
                              const char* _method, const char* _version, const char* _body,
                              std::size_t* _bodySize, void** _exchange);
  static void OnCompleted(void* _self, MHD_Connection* _connection, void** _exchange,
                          MHD_RequestTerminationCode _reason);
  static void OnConnection(void* _self, MHD_Connection* _connection, void** _context,
                           MHD_ConnectionNotificationCode _change);
  static MHD_Result OnAccept(void* _self, const sockaddr* _peer, socklen_t _size);

  MHD_Result Begin(MHD_Connection* _connection, Exchange& _exchange, std::string_view _method);
  MHD_Result TakeBody(Exchange& _exchange, std::string_view _bytes);
  MHD_Result Dispatch(MHD_Connection* _connection, Exchange& _exchange);
  LaneWorkers& LaneOf(const Exchange& _exchange);

  HttpHandler& handler;
  std::optional<IpAddress> trustedProxy;
  bool rateLimits;
  std::string certificate;
  std::string key;
  ConnectionTable connections;

  /// Held from posting a job until its connection is suspended, which must come before the job
  /// resumes it.
  std::mutex suspensionMutex;
  // Its queue length comes from the options: as many waiting requests as connections were asked
  // for, before any cut to fit the descriptors.
  LaneWorkers quick;
  LaneWorkers heavy{2, 128};
  LaneWorkers mail{2, 8};
  MHD_Daemon* daemon = nullptr;
};

HttpServer::Daemon::Daemon(const HttpServerOptions& _options, HttpHandler& _handler)
    : handler(_handler),
      trustedProxy(ParseIpAddress(_options.trustedProxy)),
      rateLimits(_options.rateLimits),
      certificate(ReadPemFile(_options.tlsCertificate)),
      key(ReadPemFile(_options.tlsKey)),
      connections(LimitsOf(_options)),
      quick(4, static_cast<std::size_t>(_options.maxConnections)) {
  // Parsing yields nothing for an empty text and for a bad one alike; only the bad one is a
  // mistake in the options.
  if (!_options.trustedProxy.empty() && !trustedProxy) {
    throw std::runtime_error("the trusted proxy must be given as an IP address");
  }
  // Either file alone asks for TLS, so a half-filled configuration does not quietly serve plain
  // HTTP.
  const bool tls = !certificate.empty() || !key.empty();
  // The connections are counted by address group in OnAccept, since the library's own count takes
  // each IPv6 address apart.
  std::array<MHD_OptionItem, 9> settings = {{
      {MHD_OPTION_LISTEN_SOCKET, Listen(_options.address, _options.port), nullptr},
      {MHD_OPTION_CONNECTION_LIMIT, connections.MaxConnections() + CLOSING_HEADROOM, nullptr},
      {MHD_OPTION_CONNECTION_TIMEOUT, SILENCE_SECONDS, nullptr},
      {MHD_OPTION_CONNECTION_MEMORY_LIMIT, CONNECTION_BUFFER_BYTES, nullptr},
      {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<std::intptr_t>(&OnCompleted), this},
      {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<std::intptr_t>(&OnConnection), this},
      {tls ? MHD_OPTION_HTTPS_MEM_CERT : MHD_OPTION_END, 0, certificate.data()},
      {MHD_OPTION_HTTPS_MEM_KEY, 0, key.data()},
      {MHD_OPTION_END, 0, nullptr},
  }};
  // The library's own log stays off: it would print request lines, and those carry credentials.
  const unsigned flags =
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | (tls ? MHD_USE_TLS : MHD_NO_FLAG);
  // Without TLS the settings end at the certificate's entry, whose tag is then MHD_OPTION_END, and
  // the key's is not read. The port is 0 because the listening socket is already bound. Callbacks
  // may begin on the library's thread before this returns, so the members that they use must be
  // ready by now.
  daemon = MHD_start_daemon(flags, 0, &OnAccept, this, &OnRequest, this, MHD_OPTION_ARRAY,
                            settings.data(), MHD_OPTION_END);
  if (daemon == nullptr) {
    throw std::runtime_error(tls ? "cannot use the TLS certificate and key"
                                 : "cannot start the web service");
  }
}

HttpServer::Daemon::~Daemon() {
  // The daemon cannot be stopped while a connection is suspended.
  for (LaneWorkers* lane : {&quick, &heavy, &mail}) lane->pool.Finish();
  // Stopping still calls OnCompleted and OnConnection for what is open. The lanes and the table
  // are there for them, since members are destroyed only after this body.
  MHD_stop_daemon(daemon);
}

MHD_Result HttpServer::Daemon::OnRequest(void* _self, MHD_Connection* _connection,
                                         const char* _path, const char* _method,
                                         const char* /*_version*/, const char* _body,
                                         std::size_t* _bodySize, void** _exchange) {
  auto& self = *static_cast<Daemon*>(_self);
  const bool isNew = *_exchange == nullptr;
  if (isNew) *_exchange = new Exchange;  // Freed in OnCompleted.
  auto& exchange = *static_cast<Exchange*>(*_exchange);
  if (isNew) {
    exchange.request.path = _path;
    return self.Begin(_connection, exchange, _method);
  }
  // Setting the size to 0 tells the library that all the bytes were taken; otherwise it would
  // offer them again.
  if (*_bodySize > 0) return self.TakeBody(exchange, {_body, std::exchange(*_bodySize, 0)});
  if (exchange.response) return Send(_connection, *std::move(exchange.response));
  return self.Dispatch(_connection, exchange);
}

MHD_Result HttpServer::Daemon::Begin(MHD_Connection* _connection, Exchange& _exchange,
                                     std::string_view _method) {
  // Comes before HeadersDone, so a request with a refused method does not gain the longer request
  // deadline.
  if (_method != MHD_HTTP_METHOD_GET && _method != MHD_HTTP_METHOD_POST) {
    return Send(_connection, WebResponse::Error(HttpStatus::MethodNotAllowed, "bad_method"));
  }
  connections.HeadersDone(_connection);
  const sockaddr* peer =
      MHD_get_connection_info(_connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)->client_addr;
  WebRequest& request = _exchange.request;
  request.origin =
      OriginOf(IpAddressOf(*peer), Header(_connection, "X-Forwarded-For"), trustedProxy);
  request.host = Header(_connection, MHD_HTTP_HEADER_HOST);
  request.fields = QueryFields(_connection);
  request.posted = _method == MHD_HTTP_METHOD_POST;

  // Runs on the serving thread, unlike Handle, so slow work in it would hold up every connection.
  // The fields hold only the query at this point, as no body has been read.
  _exchange.intake = handler.Admit(request);
  if (_exchange.intake.refusal) return Send(_connection, *_exchange.intake.refusal);
  // Spares us a body that is announced as too large, while a proper reply is still possible.
  if (AnnouncedBodyBytes(_connection) > _exchange.intake.maxBodyBytes) {
    return Send(_connection, WebResponse::Error(HttpStatus::TooLarge, "too_large"));
  }
  // Posted fields go into the same map as the query's and replace those of the same name. A
  // request with GET has no form, and TakeBody hangs up if it sends a body after all.
  if (_method == MHD_HTTP_METHOD_POST) _exchange.form.emplace(*_connection, request.fields);
  return MHD_YES;
}

MHD_Result HttpServer::Daemon::TakeBody(Exchange& _exchange, std::string_view _bytes) {
  LaneWorkers& lane = LaneOf(_exchange);
  // All three counts go up before the limits are tested, so OnCompleted can take the same amounts
  // off again even when the request is refused here.
  _exchange.bodyBytes += _bytes.size();
  lane.bufferedBytes += _bytes.size();
  const std::size_t ofOrigin = lane.bufferedBytesByOrigin[_exchange.request.origin] +=
      _bytes.size();
  const std::size_t share = &lane == &heavy ? ORIGINS_HEAVY_SHARE : ORIGINS_SHARE;
  // No reply can be sent in the middle of a body, so all that is left is to hang up.
  if (!_exchange.form || _exchange.bodyBytes > _exchange.intake.maxBodyBytes ||
      lane.bufferedBytes > MAX_BUFFERED_BYTES || (rateLimits && ofOrigin > share)) {
    return MHD_NO;
  }
  // A malformed form is not noticed here: the reader skips the remaining bytes, and Dispatch
  // answers with the error once the body has ended.
  _exchange.form->Read(_bytes);
  return MHD_YES;
}

MHD_Result HttpServer::Daemon::Dispatch(MHD_Connection* _connection, Exchange& _exchange) {
  // Finish may still write the last field, so it must be done before a worker can read the
  // request.
  if (_exchange.form && !_exchange.form->Finish()) {
    return Send(_connection, WebResponse::Error(HttpStatus::BadRequest, "bad_form"));
  }
  const std::lock_guard suspending(suspensionMutex);
  // The job may refer to the Exchange, since OnCompleted does not free it while the connection is
  // suspended. The handler runs before the lock is taken, so workers do not wait for each other's
  // handling.
  const bool posted = LaneOf(_exchange).pool.Post([this, _connection, &_exchange] {
    WebResponse response = handler.Handle(_exchange.request);
    const std::lock_guard resuming(suspensionMutex);
    // Must come before the resume, after which the serving thread may look for the response at
    // once.
    _exchange.response = std::move(response);
    MHD_resume_connection(_connection);
  });
  // When the lane takes no more jobs the connection has not been suspended yet, so the refusal can
  // be queued directly.
  if (!posted) return Send(_connection, WebResponse::Error(HttpStatus::Unavailable, "server_busy"));
  MHD_suspend_connection(_connection);
  return MHD_YES;
}

void HttpServer::Daemon::OnCompleted(void* _self, MHD_Connection* _connection, void** _exchange,
                                     MHD_RequestTerminationCode /*_reason*/) {
  auto& self = *static_cast<Daemon*>(_self);
  // Starts the header deadline anew for a next request on the same connection.
  self.connections.Replied(_connection);
  const std::unique_ptr<Exchange> exchange(
      static_cast<Exchange*>(std::exchange(*_exchange, nullptr)));
  // Without body bytes nothing was booked, and the origin may have no entry for the lookup below
  // to find.
  if (!exchange || exchange->bodyBytes == 0) return;

  LaneWorkers& lane = self.LaneOf(*exchange);
  lane.bufferedBytes -= exchange->bodyBytes;
  const auto origin = lane.bufferedBytesByOrigin.find(exchange->request.origin);
  origin->second -= exchange->bodyBytes;
  if (origin->second == 0) lane.bufferedBytesByOrigin.erase(origin);
}

void HttpServer::Daemon::OnConnection(void* _self, MHD_Connection* _connection, void** /*_context*/,
                                      MHD_ConnectionNotificationCode _change) {
  auto& self = *static_cast<Daemon*>(_self);
  if (_change == MHD_CONNECTION_NOTIFY_STARTED) {
    const sockaddr* peer =
        MHD_get_connection_info(_connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)->client_addr;
    // The table's id is the library's connection pointer, the same that HeadersDone, Replied and
    // Closed are given later.
    self.connections.Opened(_connection, SocketOf(_connection), GroupOf(*peer));
  } else {
    self.connections.Closed(_connection);
  }
}

// The library's own timeout only notices silence, which a sender can avoid for ever with one byte
// at a time; the table's deadlines do not move for that.
MHD_Result HttpServer::Daemon::OnAccept(void* _self, const sockaddr* _peer, socklen_t /*_size*/) {
  // Admit may shut down another connection to make room; MHD_NO makes the library close the new
  // one.
  return static_cast<Daemon*>(_self)->connections.Admit(GroupOf(*_peer)) ? MHD_YES : MHD_NO;
}

// The lane is settled by the intake in Begin and must not change afterwards, or OnCompleted would
// subtract the bytes from a lane that never counted them.
LaneWorkers& HttpServer::Daemon::LaneOf(const Exchange& _exchange) {
  switch (_exchange.intake.lane) {
    case Lane::Heavy: return heavy;
    case Lane::Mail: return mail;
    case Lane::Quick: break;
  }
  return quick;
}

HttpServer::HttpServer(const HttpServerOptions& _options, HttpHandler& _handler)
    : daemon(std::make_unique<Daemon>(_options, _handler)) {}

// Defined here because destroying the pointer needs the complete Daemon, which the header only
// declares.
HttpServer::~HttpServer() = default;

int HttpServer::Port() const { return daemon->Port(); }

void HttpServer::DropOverdueConnections() { daemon->DropOverdueConnections(); }

}  // namespace piecemeal::server
