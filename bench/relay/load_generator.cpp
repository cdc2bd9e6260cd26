/*
 * Sends numbered moves at a fixed rate from a forked process and measures how long each takes to
 * reach the others in the room. The parent writes jobs to the child over a socket pair: a seating
 * job opens a set of links and is answered with one byte, a run job plays moves over such a set
 * and is answered with a header and the delays. Seating must come before a run on the same set,
 * and each started run must be finished before the next job, since answers come back in order on
 * the one channel. Senders and receivers of a room share a process, so both ends of a delay are
 * read from one clock.
 */
#include "load_generator.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../figures.h"
#include "base/json_writer.h"
#include "support/relay/raw_link.h"

namespace piecemeal {
namespace {
using Clock = std::chrono::steady_clock;
using Nanoseconds = std::chrono::nanoseconds;

constexpr size_t ROOM_SIZE = 8;
/// Every move names its piece after its number, written with a fixed width so that all moves
/// have the same size and a receiver finds the number without reading anything else.
constexpr std::string_view MARK = "34C-";
constexpr size_t DIGITS = 9;
// In bytes, without the framing that the carrier adds.
constexpr size_t MOVE_SIZE = 382;
constexpr auto DRAIN_TIME = std::chrono::seconds(2);

enum class Kind : uint8_t { SEAT, RUN };

// Crosses the channel as raw bytes. Both ends are the same program after a fork, so its layout
// agrees on both sides. A seating job is followed by its seats, each as three numbers and the
// client ID.
struct Job {
  Kind kind;
  uint8_t set;
  Carrier carrier;
  uint16_t port;
  uint32_t seats;
  double movesPerSecond;
  double seconds;
  uint32_t firstNumber;
};

// The part of an outcome that has a fixed size; as many floats as `delays` says follow it.
struct OutcomeHeader {
  uint64_t sent, expected, received, reordered, stray;
  double lagP99Ms, cpuSeconds;
  uint64_t delays;
};

void WriteAll(int _socket, const void* _data, size_t _size) {
  const auto* bytes = static_cast<const char*>(_data);
  while (_size > 0) {
    const ssize_t written = write(_socket, bytes, _size);
    // A signal may interrupt the call before anything is written, which is no failure.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw std::system_error(errno, std::generic_category(), "writing a job");
    bytes += written;
    _size -= static_cast<size_t>(written);
  }
}

/// False at the end of the stream, before the first byte.
bool ReadAll(int _socket, void* _data, size_t _size) {
  auto* bytes = static_cast<char*>(_data);
  const size_t wanted = _size;
  while (_size > 0) {
    const ssize_t got = read(_socket, bytes, _size);
    if (got < 0 && errno == EINTR) continue;
    // An end before the first byte means that the other side has finished; one in the middle of a
    // value means that it broke off, and throws below.
    if (got == 0 && _size == wanted) return false;
    if (got <= 0) throw std::runtime_error("A generator's channel broke.");
    bytes += got;
    _size -= static_cast<size_t>(got);
  }
  return true;
}

/// A move as an app sends it, grown to the size of a real one with the precision of its figures.
std::string Move(const Seat& _seat) {
  JsonWriter move("move");
  move.Int("sender_user_id", _seat.userID).Int("puzzle_instance_id", _seat.roomID);
  // The zeros hold the place of the number, which each sending overwrites.
  move.Text("object", fmt::format("{}{}", MARK, std::string(DIGITS, '0')));
  for (const char* key : {"x", "y", "z", "rot", "drop_dx", "drop_dy", "drop_dz"})
    move.Float(key, -0.3172594F);
  for (const char* key : {"is_piece", "connected", "inPlace", "connUp", "connRight", "connDown",
                          "connLeft", "move_selected"}) {
    move.Flag(key, false);
  }
  std::string text = move.Finish();
  // A name pads the move to its size, as the figures of a real one do. The writer leaves a comma
  // after each field, so the name goes before the closing brace.
  constexpr std::string_view EMPTY_NAME = R"("name":"",)";
  const size_t missing = MOVE_SIZE > text.size() ? MOVE_SIZE - text.size() : 0;
  // The empty field itself takes 10 bytes: a text of 350 lacks 32, so the name gets 22 letters and
  // the move ends at 382. A text that lacks fewer than 10 is left as it is.
  if (missing >= EMPTY_NAME.size()) {
    text.insert(text.size() - 1,
                fmt::format(R"("name":"{}",)", std::string(missing - EMPTY_NAME.size(), 'p')));
  }
  return text;
}

/// What one link writes for a move, in its carrier's own framing.
std::string MoveCommand(Carrier _carrier, const Seat& _seat) {
  const std::string move = Move(_seat);
  // Each player publishes on a channel of their own, to which the others in the room subscribe.
  // The framing gives each part's length in bytes, so the move must keep its size when its number
  // changes.
  if (_carrier == Carrier::REDIS) {
    const std::string channel = fmt::format("from:{}", _seat.userID);
    return fmt::format("*3\r\n$7\r\nPUBLISH\r\n${}\r\n{}\r\n${}\r\n{}\r\n", channel.size(), channel,
                       move.size(), move);
  }
  // The zero byte at the end is what the bare forwarder splits commands at.
  return Wrap(To::GAME, _seat.roomID, move,
              fmt::format(R"("exclude_user_id":{},"must_be_member":1,)", _seat.userID))
      .append(1, '\0');
}

int Dial(int _port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{.sin_family = AF_INET,
                      .sin_port = htons(static_cast<uint16_t>(_port)),
                      .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    throw std::system_error(errno, std::generic_category(), "dialling the carrier");
  return socket;
}

/// Reads until `_word` has arrived.
void AwaitWord(int _socket, std::string_view _word) {
  std::string seen;
  std::array<char, 4096> bytes;
  while (seen.find(_word) == std::string::npos) {
    const ssize_t got = recv(_socket, bytes.data(), bytes.size(), 0);
    if (got <= 0) throw std::runtime_error("A carrier hung up while seating.");
    seen.append(bytes.data(), static_cast<size_t>(got));
  }
}

// One player's connection, with the ready-made command that it sends again and again and the bytes
// that are still on their way in or out.
struct Link {
  int socket = -1;
  std::unique_ptr<RawLink> relayLink;  ///< Owns the socket where the carrier is the relay.
  std::string move;
  size_t numberAt = 0;
  std::string outbox;
  std::string inbox;
  std::array<int64_t, ROOM_SIZE> lastFrom{};  ///< The last move that arrived from each seat.

  Link() = default;
  // The source gives up its socket, or its destructor would close the one that was just handed on.
  // The boxes and `lastFrom` start afresh: links are moved only while a set is being filled,
  // before a run uses them.
  Link(Link&& _other) noexcept
      : socket(std::exchange(_other.socket, -1)),
        relayLink(std::move(_other.relayLink)),
        move(std::move(_other.move)),
        numberAt(_other.numberAt) {}
  ~Link() {
    // A relay link closes its socket itself. A second close could hit another descriptor that had
    // been given the same number since.
    if (!relayLink && socket >= 0) close(socket);
  }
};

/// Where the carrier is the relay, the answers are left to `AwaitSeat`.
Link Open(Carrier _carrier, int _port, const Seat& _seat, std::span<const Seat> _room) {
  Link link;
  if (_carrier == Carrier::RELAY) {
    link.relayLink = std::make_unique<RawLink>(_port);
    link.relayLink->SendConnect(_seat.userID, _seat.clientID);
    link.relayLink->SendJoinGame(_seat.roomID);
    link.socket = link.relayLink->Descriptor();
  } else {
    link.socket = Dial(_port);
    const int on = 1;
    // Without this the system could hold back a small move until earlier bytes are acknowledged,
    // and that wait would be measured as the carrier's.
    setsockopt(link.socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  if (_carrier == Carrier::REDIS) {
    // In version 3 of the protocol a connection that has subscribed may still publish, so one
    // socket serves both ways.
    std::string subscribe = "HELLO 3\r\nSUBSCRIBE";
    for (const Seat& other : _room) {
      // Leaving out the player's own channel keeps their moves from coming back to them, as the
      // relay's exclusion does.
      if (other.userID != _seat.userID) subscribe += fmt::format(" from:{}", other.userID);
    }
    // Commands are answered in order, so the answer to this one shows that the subscriptions are
    // in place. A run started earlier could lose its first moves.
    subscribe += "\r\nPING\r\n";
    send(link.socket, subscribe.data(), subscribe.size(), MSG_NOSIGNAL);
    AwaitWord(link.socket, "PONG");
  }
  link.move = MoveCommand(_carrier, _seat);
  // Remembered so that a sending only overwrites digits and does not build the command anew.
  link.numberAt = link.move.find(MARK) + MARK.size();
  return link;
}

/// A link to the relay answers its handshake first and its joining next: rosters go only to those
/// at the table.
void AwaitSeat(Link& _link) {
  if (!_link.relayLink) return;
  if (_link.relayLink->Next() != R"({"command":"connected"})" ||
      _link.relayLink->Next().value_or("").find("members") == std::string::npos) {
    throw std::runtime_error("The relay refused a seat.");
  }
}

/// One open-loop run over the links of this process.
class Run {
 public:
  // Prepares the links for this run and registers them under their index. The rate must be above
  // zero: 1000 moves per second for 5 seconds give a total of 5000, one every 1,000,000
  // nanoseconds.
  Run(std::vector<Link>& _links, const Job& _job)
      : links(_links),
        total(static_cast<uint64_t>(_job.movesPerSecond * _job.seconds)),
        interval(static_cast<int64_t>(1e9 / _job.movesPerSecond)),
        first(_job.firstNumber) {
    for (uint32_t i = 0; i < links.size(); ++i) {
      // Moves count from 0, so -1 lets the first one pass as in order.
      links[i].lastFrom.fill(-1);
      links[i].inbox.clear();
      epoll_event interest{.events = EPOLLIN, .data = {.u32 = i}};
      epoll_ctl(poller, EPOLL_CTL_ADD, links[i].socket, &interest);
    }
    // Each move has seven receivers. Room for all the results is set aside now, so that no vector
    // is copied to a larger place while delays are being measured.
    outcome.delaysMs.reserve(total * (ROOM_SIZE - 1));
    lags.reserve(total);
    handedOver.reserve(total);
  }
  ~Run() { close(poller); }

  // Sends each move when it is due, whatever has come back by then, and reads arrivals in between.
  // It ends when every expected copy has arrived, or at the latest two seconds after the last
  // interval. The outcome is moved out, so a Run plays once.
  GeneratorOutcome Play() {
    const double cpuBefore = OwnProcessorSeconds();
    start = Clock::now() + std::chrono::milliseconds(20);
    // With 5000 moves at 1000 per second, this lies 7 seconds after the start.
    const auto giveUp = start + Nanoseconds(interval * static_cast<int64_t>(total)) + DRAIN_TIME;
    std::array<epoll_event, 256> ready;
    while (true) {
      const auto now = Clock::now();
      while (next < total && Due(next) <= now) Send(next++, now);
      if ((next == total && outcome.received >= outcome.expected) || now > giveUp) break;

      const auto wake = next < total ? Due(next) : giveUp;
      const auto wait = std::max<int64_t>(0, (wake - now).count());
      // This call takes nanoseconds. Whole milliseconds, as epoll_wait has them, would be coarser
      // than the gap between moves at more than 1000 per second.
      const timespec timeout{.tv_sec = wait / 1'000'000'000, .tv_nsec = wait % 1'000'000'000};
      const int count = epoll_pwait2(poller, ready.data(), ready.size(), &timeout, nullptr);
      // A failed or interrupted wait returns -1, which counts as no events.
      for (const epoll_event& event : std::span(ready).first(std::max(0, count))) {
        if ((event.events & EPOLLOUT) != 0) Flush(event.data.u32);
        if ((event.events & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0) Receive(event.data.u32);
      }
    }
    // Fewer than the total if the time ran out first.
    outcome.sent = next;
    // How late the generator itself was; a high value means that it could not keep up its own
    // schedule.
    outcome.lagP99Ms = Percentile(lags, 0.99);
    outcome.cpuSeconds = OwnProcessorSeconds() - cpuBefore;
    for (const Link& link : links) epoll_ctl(poller, EPOLL_CTL_DEL, link.socket, nullptr);
    return std::move(outcome);
  }

 private:
  Clock::time_point Due(uint64_t _index) const {
    return start + Nanoseconds(interval * static_cast<int64_t>(_index));
  }

  /// The link that sends move `_index`. Players move on their own, so one room's moves are spread
  /// over the cycle rather than following each other: in order, the relay would get a room's eight
  /// moves within a few milliseconds and could send each member several of them in one write.
  uint32_t Sender(uint64_t _index) const {
    // With 16 links there are 2 rooms, and places 0, 1, 2 and 3 go to links 0, 8, 1 and 9. Each
    // link comes up once per cycle. Where the links do not fill whole rooms, the plain order is
    // used. Receivers work out a move's sender from its index with this too, so it must depend on
    // nothing else.
    const auto place = static_cast<uint32_t>(_index % links.size());
    const auto rooms = static_cast<uint32_t>(links.size() / ROOM_SIZE);
    if (links.size() % ROOM_SIZE != 0) return place;
    return (place % rooms) * ROOM_SIZE + place / rooms;
  }

  void Send(uint64_t _index, Clock::time_point _now) {
    const uint32_t from = Sender(_index);
    Link& link = links[from];
    // Numbers go on from the run's first, padded with zeros: first 5000 and index 7 write
    // 000005007. They have to stay below 1,000,000,000, as no more than nine characters are
    // written.
    fmt::format_to_n(link.move.data() + link.numberAt, DIGITS, "{:0{}}", first + _index, DIGITS);
    lags.push_back(
        static_cast<float>(std::chrono::duration<double, std::milli>(_now - Due(_index)).count()));
    outcome.expected += ROOM_SIZE - 1;
    // A move that has to wait for room in the socket counts from the time at which it was due,
    // since the carrier held it up; any other from the time at which it went out.
    handedOver.push_back(Due(_index));
    // Earlier bytes are still waiting, perhaps from the middle of a command, so this move has to
    // queue behind them.
    if (!link.outbox.empty()) {
      link.outbox += link.move;
      return;
    }
    const ssize_t written = send(link.socket, link.move.data(), link.move.size(), MSG_NOSIGNAL);
    const size_t taken = written > 0 ? static_cast<size_t>(written) : 0;
    if (taken == link.move.size()) {
      // The same thread reads the arrivals, so this time is in place before any copy of the move
      // is looked at.
      handedOver.back() = Clock::now();
      return;
    }
    // Keeps only what the socket did not take: after 100 bytes of a command, the rest from byte
    // 100 on. Room in the socket is then watched for until the outbox is empty.
    link.outbox.assign(link.move, taken);
    Watch(from, EPOLLIN | EPOLLOUT);
  }

  void Flush(uint32_t _index) {
    Link& link = links[_index];
    const ssize_t written = send(link.socket, link.outbox.data(), link.outbox.size(), MSG_NOSIGNAL);
    if (written > 0) link.outbox.erase(0, static_cast<size_t>(written));
    // A socket nearly always has room, so watching for it any longer would wake the loop without
    // end.
    if (link.outbox.empty()) Watch(_index, EPOLLIN);
  }

  void Watch(uint32_t _index, uint32_t _events) {
    epoll_event interest{.events = _events, .data = {.u32 = _index}};
    epoll_ctl(poller, EPOLL_CTL_MOD, links[_index].socket, &interest);
  }

  // Picks the move numbers out of the stream by their mark and ignores everything else, so it
  // needs no knowledge of the carrier's framing. All moves in one read count as arrived at the
  // same time.
  void Receive(uint32_t _index) {
    Link& link = links[_index];
    std::array<char, 65'536> bytes;
    const ssize_t got = recv(link.socket, bytes.data(), bytes.size(), 0);
    if (got <= 0) {
      // A link that was closed would be reported as ready again and again. The run goes on without
      // it, and the copies that it still lacks keep the run waiting until it gives up.
      if (got == 0 || errno != EAGAIN) epoll_ctl(poller, EPOLL_CTL_DEL, link.socket, nullptr);
      return;
    }
    const auto now = Clock::now();
    std::string& inbox = link.inbox;
    inbox.append(bytes.data(), static_cast<size_t>(got));
    size_t consumed = 0;
    for (size_t at = inbox.find(MARK); at != std::string::npos; at = inbox.find(MARK, consumed)) {
      const size_t digits = at + MARK.size();
      // The number is cut off by the end of the read; the start stays in the inbox for the next
      // one.
      if (digits + DIGITS > inbox.size()) break;
      uint64_t number = 0;
      for (size_t i = digits; i < digits + DIGITS; ++i)
        number = number * 10 + static_cast<uint64_t>(inbox[i] - '0');
      consumed = digits + DIGITS;
      // Smaller numbers are late arrivals from an earlier run, so each run over a set needs a
      // first number above those used before.
      if (number >= first) Arrived(_index, number - first, now);
    }
    // One byte less than a mark with its number, so 12: the longest tail that can still be the
    // start of one.
    constexpr size_t KEPT = MARK.size() + DIGITS - 1;
    // Drops what has been read and what can no longer matter. With 500 bytes of which 495 are
    // consumed, 5 stay; with none consumed, the last 12 stay.
    inbox.erase(0, std::max(consumed, inbox.size() > KEPT ? inbox.size() - KEPT : 0));
  }

  // Books one copy of a move. Rooms follow from the index of the links, so link 9 may get moves
  // from links 8 and 10 to 15; one from link 3 or from itself is stray and enters neither the
  // received count nor the delays.
  void Arrived(uint32_t _receiver, uint64_t _index, Clock::time_point _now) {
    const uint64_t sender = Sender(_index);
    if (sender / ROOM_SIZE != _receiver / ROOM_SIZE || sender == _receiver) {
      ++outcome.stray;
      return;
    }
    int64_t& last = links[_receiver].lastFrom[sender % ROOM_SIZE];
    // The sender's moves have rising indices, so one that is not above the last came late or
    // twice. It still counts as received, and `last` stays at the highest index.
    if (static_cast<int64_t>(_index) <= last) {
      ++outcome.reordered;
    } else {
      last = static_cast<int64_t>(_index);
    }
    ++outcome.received;
    outcome.delaysMs.push_back(static_cast<float>(
        std::chrono::duration<double, std::milli>(_now - handedOver.at(_index)).count()));
  }

  std::vector<Link>& links;
  const uint64_t total;
  const int64_t interval;
  const uint32_t first;
  const int poller = epoll_create1(EPOLL_CLOEXEC);
  Clock::time_point start;
  uint64_t next = 0;
  std::vector<double> lags;
  std::vector<Clock::time_point> handedOver;  ///< For each move.
  GeneratorOutcome outcome;
};

// The child's whole life: takes jobs until the parent's end of the channel closes, and never
// returns into the code that forked it. Sets stay open between jobs, so runs can alternate between
// carriers without seating again.
[[noreturn]] void Serve(int _channel) {
  std::array<std::vector<Link>, LoadGenerator::SETS> sets;
  Job job{};
  try {
    while (ReadAll(_channel, &job, sizeof job)) {
      if (job.kind == Kind::SEAT) {
        std::vector<Seat> seats(job.seats);
        for (Seat& seat : seats) {
          std::array<int32_t, 3> numbers{};
          ReadAll(_channel, numbers.data(), sizeof numbers);
          seat.userID = numbers[0];
          seat.roomID = numbers[1];
          seat.clientID.resize(static_cast<size_t>(numbers[2]));
          ReadAll(_channel, seat.clientID.data(), seat.clientID.size());
        }
        std::vector<Link>& links = sets.at(job.set);
        // Closes the links of an earlier seating before new ones are opened.
        links.clear();
        for (size_t i = 0; i < seats.size(); ++i) {
          // Seats must come in whole rooms with neighbours together: seat 10 gets the seats 8 to
          // 15 as its room.
          const size_t room = i - i % ROOM_SIZE;
          links.push_back(
              Open(job.carrier, job.port, seats[i], std::span(seats).subspan(room, ROOM_SIZE)));
        }
        // All links have sent their requests by now, so the relay can work on them together
        // instead of one after the other.
        for (Link& link : links) AwaitSeat(link);
        // Only now, since seating relies on reads that wait. In a run, a read or write that
        // blocked would hold up the moves of all other links.
        for (const Link& link : links)
          fcntl(link.socket, F_SETFL, fcntl(link.socket, F_GETFL) | O_NONBLOCK);
        const uint8_t ready = 1;
        WriteAll(_channel, &ready, 1);
      } else {
        GeneratorOutcome outcome = Run(sets.at(job.set), job).Play();
        const OutcomeHeader header{outcome.sent,       outcome.expected,       outcome.received,
                                   outcome.reordered,  outcome.stray,          outcome.lagP99Ms,
                                   outcome.cpuSeconds, outcome.delaysMs.size()};
        WriteAll(_channel, &header, sizeof header);
        WriteAll(_channel, outcome.delaysMs.data(), outcome.delaysMs.size() * sizeof(float));
      }
    }
  } catch (const std::exception& error) {
    fmt::print(stderr, "A load generator failed: {}\n", error.what());
    // The exit closes the child's end of the channel, which the parent notices as the end of the
    // stream when it next reads.
    _exit(1);
  }
  _exit(0);
}

}  // namespace

LoadGenerator::LoadGenerator() {
  std::array<int, 2> ends{};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0 ||
      (process = fork()) < 0) {
    throw std::system_error(errno, std::generic_category(), "starting a load generator");
  }
  if (process == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // With its own copy of the parent's end open, the child would never see the stream end.
    close(ends[0]);
    Serve(ends[1]);
  }
  // Otherwise the parent would keep the child's end open itself, and would wait forever for an
  // answer from a child that had died.
  close(ends[1]);
  channel = ends[0];
}

LoadGenerator::~LoadGenerator() {
  // Closing the channel is not enough: later generators hold copies of it from their fork.
  close(channel);
  kill(process, SIGKILL);
  waitpid(process, nullptr, 0);
}

// Sends the job and its seats, then waits until the child has seated them all, so a run can follow
// as soon as this returns.
void LoadGenerator::Seat(int _set, Carrier _carrier, int _port,
                         const std::vector<piecemeal::Seat>& _seats) {
  const Job job{.kind = Kind::SEAT,
                .set = static_cast<uint8_t>(_set),
                .carrier = _carrier,
                .port = static_cast<uint16_t>(_port),
                .seats = static_cast<uint32_t>(_seats.size())};
  WriteAll(channel, &job, sizeof job);
  for (const piecemeal::Seat& seat : _seats) {
    const std::array<int32_t, 3> numbers = {seat.userID, seat.roomID,
                                            static_cast<int32_t>(seat.clientID.size())};
    WriteAll(channel, numbers.data(), sizeof numbers);
    WriteAll(channel, seat.clientID.data(), seat.clientID.size());
  }
  uint8_t ready = 0;
  if (!ReadAll(channel, &ready, 1)) throw std::runtime_error("A load generator ended.");
}

// Returns once the job is written, so several generators can be started before the first is waited
// for. Carrier, port and seats stay zero, as a run uses the links already in its set.
void LoadGenerator::Start(int _set, double _movesPerSecond, double _seconds,
                          uint32_t _firstNumber) {
  const Job job{.kind = Kind::RUN,
                .set = static_cast<uint8_t>(_set),
                .movesPerSecond = _movesPerSecond,
                .seconds = _seconds,
                .firstNumber = _firstNumber};
  WriteAll(channel, &job, sizeof job);
}

// Blocks until the run is over. The header comes first because its count tells how much room the
// delays need.
GeneratorOutcome LoadGenerator::Finish() {
  OutcomeHeader header{};
  if (!ReadAll(channel, &header, sizeof header))
    throw std::runtime_error("A load generator ended.");
  GeneratorOutcome outcome{header.sent,  header.expected, header.received,   header.reordered,
                           header.stray, header.lagP99Ms, header.cpuSeconds, {}};
  outcome.delaysMs.resize(header.delays);
  ReadAll(channel, outcome.delaysMs.data(), outcome.delaysMs.size() * sizeof(float));
  return outcome;
}

}  // namespace piecemeal
