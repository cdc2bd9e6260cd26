/*
 * Forks a process that copies whole, zero-terminated commands between the links of a room, over
 * TCP on the loopback address. In each turn the child's single thread reads from the ready
 * sockets, appends what it got to the outboxes of the others in the room, and then flushes each
 * link that is owed bytes once. The parent keeps only the port and the process number, and kills
 * the child in the destructor. A link that hangs up ends the child as a whole.
 */
#include "bare_forwarder.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace piecemeal {
namespace {

// An event carries only a number, so the listener takes one that no index into the links reaches.
constexpr uint32_t LISTENER = UINT32_MAX;
constexpr char TERMINATOR = '\0';

struct Link {
  int socket;
  std::string unfinished;  ///< The start of a command whose end has not arrived.
  std::string outbox;
  bool dirty = false;    ///< Owed bytes in this turn.
  bool waiting = false;  ///< For room in the socket.
};

class Forwarder {
 public:
  Forwarder(int _listener, size_t _roomSize, std::chrono::microseconds _turn)
      : listener(_listener), roomSize(_roomSize), turn(_turn) {
    Watch(listener, LISTENER, EPOLLIN, EPOLL_CTL_ADD);
  }

  [[noreturn]] void Run() {
    std::array<epoll_event, 256> ready;
    while (true) {
      // Turns as the relay takes them: when one ends early, the rest of it is slept out.
      auto began = std::chrono::steady_clock::now();
      // A poll that does not wait shows whether work piled up during the sleep. If none did, the
      // loop blocks and the turn starts at the wake-up; counted from before the wait, a turn after
      // a long idle time would be over at once and gather nothing.
      int count = epoll_wait(poller, ready.data(), ready.size(), 0);
      if (count == 0) {
        count = epoll_wait(poller, ready.data(), ready.size(), -1);
        began = std::chrono::steady_clock::now();
      }
      for (const epoll_event& event : std::span(ready).first(std::max(0, count))) {
        if (event.data.u32 == LISTENER) {
          Accept();
          continue;
        }
        if ((event.events & EPOLLOUT) != 0) {
          links[event.data.u32].waiting = false;
          Owe(event.data.u32);
        }
        if ((event.events & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0) Receive(event.data.u32);
      }
      for (const uint32_t index : owed) Flush(index);
      owed.clear();
      std::this_thread::sleep_until(began + turn);
    }
  }

 private:
  void Watch(int _socket, uint32_t _index, uint32_t _events, int _operation) const {
    epoll_event interest{.events = _events, .data = {.u32 = _index}};
    epoll_ctl(poller, _operation, _socket, &interest);
  }

  void Accept() {
    const int socket = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK);
    if (socket < 0) return;
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Links are never removed, so an index stays valid for epoll and keeps its room: with rooms of
    // 8, links 8 to 15 form the second one.
    links.push_back({.socket = socket, .unfinished = {}, .outbox = {}});
    Watch(socket, static_cast<uint32_t>(links.size() - 1), EPOLLIN, EPOLL_CTL_ADD);
  }

  void Receive(uint32_t _from) {
    std::array<char, 16'384> bytes;
    const ssize_t size = recv(links[_from].socket, bytes.data(), bytes.size(), 0);
    // This skips the exit handlers and buffered output that the child inherited from its parent.
    if (size == 0 || (size < 0 && errno != EAGAIN)) _exit(0);
    if (size <= 0) return;

    // Only whole commands are copied, or the others' bytes would fall into the middle of one.
    std::string_view received(bytes.data(), static_cast<size_t>(size));
    const size_t end = received.rfind(TERMINATOR);
    std::string& unfinished = links[_from].unfinished;
    if (end == std::string_view::npos) {
      unfinished.append(received);
      return;
    }
    // With rooms of 8, bytes from link 10 give 10 - 2 = 8, so they go to links 8 to 15 except 10,
    // as far as these have connected.
    const size_t first = _from - _from % roomSize;
    for (size_t to = first; to < first + roomSize && to < links.size(); ++to) {
      if (to == _from) continue;
      // If "ab" was left over and "c", a terminator and "de" arrive, the others get "abc" with its
      // terminator, and "de" is kept for the next read.
      links[to].outbox.append(unfinished).append(received.substr(0, end + 1));
      Owe(static_cast<uint32_t>(to));
    }
    unfinished.assign(received.substr(end + 1));
  }

  void Owe(uint32_t _index) {
    // The flag lets a link into the list once per turn, however many commands it is owed.
    if (!std::exchange(links[_index].dirty, true)) owed.push_back(_index);
  }

  void Flush(uint32_t _index) {
    Link& link = links[_index];
    link.dirty = false;
    if (link.waiting || link.outbox.empty()) return;
    const ssize_t written = send(link.socket, link.outbox.data(), link.outbox.size(), MSG_NOSIGNAL);
    if (written < 0 && errno != EAGAIN) _exit(0);
    link.outbox.erase(0, written > 0 ? static_cast<size_t>(written) : 0);
    const bool waiting = !link.outbox.empty();
    if (waiting != link.waiting) {
      link.waiting = waiting;
      Watch(link.socket, _index, waiting ? EPOLLIN | EPOLLOUT : EPOLLIN, EPOLL_CTL_MOD);
    }
  }

  const int poller = epoll_create1(0);
  const int listener;
  const size_t roomSize;
  const std::chrono::microseconds turn;
  std::vector<Link> links;
  std::vector<uint32_t> owed;
};

}  // namespace

BareForwarder::BareForwarder(int _roomSize, std::chrono::microseconds _turn) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  // The address asks for port 0, so the system chooses a free one and getsockname writes it back.
  // Listening starts before the fork, so clients can connect as soon as the constructor returns,
  // even if the child has not reached its loop.
  if (bind(listener, generic, size) != 0 || listen(listener, SOMAXCONN) != 0 ||
      getsockname(listener, generic, &size) != 0 || (process = fork()) < 0) {
    throw std::system_error(errno, std::generic_category(), "starting the bare forwarder");
  }
  if (process == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Forwarder(listener, static_cast<size_t>(_roomSize), _turn).Run();
  }
  port = ntohs(address.sin_port);
  close(listener);
}

BareForwarder::~BareForwarder() {
  kill(process, SIGKILL);
  // Collects the killed child, which would otherwise stay behind as a zombie.
  waitpid(process, nullptr, 0);
}

}  // namespace piecemeal
