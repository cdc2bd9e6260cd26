#include "bare_forwarder.h"

#include <array>
#include <csignal>
#include <span>
#include <system_error>
#include <vector>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace piecemeal {
namespace {

constexpr uint32_t LISTENER = UINT32_MAX;

[[noreturn]] void Forward(int _listener, size_t _roomSize) {
  const int poller = epoll_create1(0);
  const auto watch = [poller](int _socket, uint32_t _index) {
    epoll_event interest{.events = EPOLLIN, .data = {.u32 = _index}};
    epoll_ctl(poller, EPOLL_CTL_ADD, _socket, &interest);
  };
  watch(_listener, LISTENER);

  std::vector<int> links;
  std::array<epoll_event, 128> ready;
  std::array<char, 16'384> bytes;
  while (true) {
    const int count = std::max(0, epoll_wait(poller, ready.data(), ready.size(), -1));
    for (const epoll_event& event : std::span(ready).first(count)) {
      const size_t from = event.data.u32;
      if (from == LISTENER) {
        const int on = 1;
        links.push_back(accept(_listener, nullptr, nullptr));
        setsockopt(links.back(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        watch(links.back(), links.size() - 1);
        send(links.back(), "{}\x03\n", 4, MSG_NOSIGNAL);
        continue;
      }
      const ssize_t size = recv(links[from], bytes.data(), bytes.size(), 0);
      if (size <= 0) _exit(0);
      const size_t first = from - from % _roomSize;
      for (size_t to = first; to < first + _roomSize; ++to) {
        if (to != from) send(links.at(to), bytes.data(), size, MSG_NOSIGNAL);
      }
    }
  }
}

}  // namespace

BareForwarder::BareForwarder(int _roomSize) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  if (bind(listener, generic, size) != 0 || listen(listener, SOMAXCONN) != 0 ||
      getsockname(listener, generic, &size) != 0 || (process = fork()) < 0) {
    throw std::system_error(errno, std::generic_category(), "starting the bare forwarder");
  }
  if (process == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Forward(listener, _roomSize);
  }
  port = ntohs(address.sin_port);
  close(listener);
}

BareForwarder::~BareForwarder() {
  kill(process, SIGKILL);
  waitpid(process, nullptr, 0);
}

}  // namespace piecemeal
