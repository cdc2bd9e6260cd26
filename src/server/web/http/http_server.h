#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "server/web/http/messages.h"

namespace piecemeal::server {

struct HttpServerOptions {
  std::string address = "127.0.0.1";
  int port = 0;  ///< 0 takes any free port.
  /// PEM files. With a certificate the server speaks HTTPS only.
  std::filesystem::path tlsCertificate = {};
  std::filesystem::path tlsKey = {};
  /// The address whose X-Forwarded-For header is believed, if any.
  std::string trustedProxy = {};
  /// Limits the connections of one address, and the memory that its unfinished requests hold.
  bool rateLimits = true;
  /// Open at once; fewer when the process may not have that many descriptors. A full server
  /// makes room by closing the connection that has waited longest for its request headers, or
  /// else the oldest of the address group that holds the most.
  int maxConnections = 10'000;
  /// For one IPv4 address or one IPv6 /64, with rate limits and without a proxy; 0 for no limit.
  /// An app keeps up to six connections open, and a school class shares one address.
  int maxConnectionsPerAddress = 256;
  /// The time in which a connection must finish its request headers, after it opens or after its
  /// last reply.
  std::chrono::milliseconds headerDeadline = std::chrono::seconds(8);
  /// The time that one request may take from its headers to its reply's last byte.
  std::chrono::milliseconds requestDeadline = std::chrono::minutes(5);
};

/// Serves HTTP from construction to destruction. One thread moves all the bytes; the handler's work
/// is done on other threads, so that nothing a request asks for can stall the others.
class HttpServer {
 public:
  /// Throws when it cannot listen.
  HttpServer(const HttpServerOptions& _options, HttpHandler& _handler);

  /// Lets the requests that are being handled finish.
  ~HttpServer();

  int Port() const;

  /// Closes the connections that are past their deadline. To be called now and then, on any thread.
  void DropOverdueConnections();

 private:
  class Daemon;

  std::unique_ptr<Daemon> daemon;
};

}  // namespace piecemeal::server
