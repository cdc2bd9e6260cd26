/*
 * Runs two voice layers against a real relay over loopback and measures delay, bit rate and the
 * longest silence on a bad line. Each talker logs in at the address of its own Path, which passes
 * datagrams to the relay and back while counting them. The talkers need pumping and the sockets
 * need Qt's event loop, so time passes in RunFor, between two readings. The order matters: the
 * delay runs leave the tone sounding for the later figures, and the bad line comes last because
 * its loss and jitter are not reset.
 */
#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <random>

#include "figures.h"
#include "support/voice/tones.h"
#include "support/voice/voice_stage.h"
#include "support/wait_for.h"

namespace piecemeal {
namespace {
using namespace std::chrono_literals;
using Millis = std::chrono::duration<double, std::milli>;

constexpr double PITCH = 400;
constexpr int UDP_AND_IP_HEADERS = 28;
constexpr size_t SAMPLES_PER_MS = VOICE_SAMPLE_RATE / 1000;
// A quarter of the tone's nominal level; anything quieter counts as silence.
constexpr int AUDIBLE = static_cast<int>(TONE_LEVEL * INT16_MAX / 4);

/// The network between one app and the relay. It counts bytes, and can lose and delay packets.
class Path {
 public:
  explicit Path(int _relayPort) {
    appSide.bind(QHostAddress::LocalHost);
    relaySide.bind(QHostAddress::LocalHost);
    QObject::connect(&appSide, &QUdpSocket::readyRead, [this, _relayPort] {
      while (appSide.hasPendingDatagrams()) {
        const QNetworkDatagram packet = appSide.receiveDatagram();
        // The port is learnt from what the app sends, so nothing can travel down to it before its
        // first packet.
        appPort = packet.senderPort();
        Carry(packet.data(), relaySide, _relayPort, bytesUp);
      }
    });
    QObject::connect(&relaySide, &QUdpSocket::readyRead, [this] {
      while (relaySide.hasPendingDatagrams())
        Carry(relaySide.receiveDatagram().data(), appSide, appPort, bytesDown);
    });
  }

  std::string Address() const { return "127.0.0.1:" + std::to_string(appSide.localPort()); }

  double loss = 0;
  int jitterMs = 0;
  int64_t bytesUp = 0;
  int64_t bytesDown = 0;

 private:
  void Carry(const QByteArray& _packet, QUdpSocket& _out, int _port, int64_t& _bytes) {
    // Counted before the draw for loss, so a dropped packet still adds to the traffic.
    _bytes += _packet.size() + UDP_AND_IP_HEADERS;
    if (std::bernoulli_distribution(loss)(random)) return;
    // Each packet draws its own delay, so with jitter a later one can overtake an earlier one.
    QTimer::singleShot(std::uniform_int_distribution(0, jitterMs)(random), Qt::PreciseTimer, &_out,
                       [&_out, _packet, _port] {
                         _out.writeDatagram(_packet, QHostAddress::LocalHost,
                                            static_cast<quint16>(_port));
                       });
  }

  QUdpSocket appSide;
  QUdpSocket relaySide;
  int appPort = 0;
  // A fixed seed, which gives the same sequence of draws on every run.
  std::mt19937 random{1};
};

bool IsAudible(int16_t _sample) { return std::abs(_sample) > AUDIBLE; }

// Quiet at the very start or end counts too. At 48 samples per ms, 960 quiet ones in a row make 20
// ms.
double LongestGapMs(const std::vector<int16_t>& _samples) {
  size_t gap = 0;
  size_t longest = 0;
  for (const int16_t sample : _samples) {
    gap = IsAudible(sample) ? 0 : gap + 1;
    longest = std::max(longest, gap);
  }
  return static_cast<double>(longest) / SAMPLES_PER_MS;
}

/// Two voice layers in one channel of the real relay.
class Call {
 public:
  Call() {
    Join(speaker, 1, speakerPath);
    Join(listener, 2, listenerPath);
    if (!WaitFor([this] { return Pump(), speaker.IsInChannel() && listener.IsInChannel(); }, 10s)) {
      throw std::runtime_error("The call did not come about.");
    }
  }

  /// From the start of a note at the microphone to its place in the listener's playback buffer.
  double DelayMs() {
    // Silence first, so that the previous note drains into the recording that is thrown away below
    // and is not taken for the new onset.
    speaker.audio.Sing(0);
    RunFor(400ms);
    listener.audio.TakeRecording();
    speaker.audio.Sing(PITCH);
    RunFor(400ms);
    const auto [start, samples] = listener.audio.TakeRecording();
    const auto onset =
        static_cast<double>(std::ranges::find_if(samples, IsAudible) - samples.begin());
    // The recording may start before the note, which makes the first term negative: a start 2 ms
    // early and an onset 62 ms in give 60 ms.
    return Millis(start - speaker.audio.LastOnset()).count() + onset / SAMPLES_PER_MS;
  }

  /// Whichever is more: what the speaker sends, or what a listener receives of it.
  double KbitPerSecond() {
    speakerPath.bytesUp = listenerPath.bytesDown = 0;
    const double ms = Milliseconds([this] { RunFor(4s); });
    // Bits per millisecond equal kilobits per second: 16000 bytes in 4000 ms are 32.
    return static_cast<double>(std::max(speakerPath.bytesUp, listenerPath.bytesDown) * CHAR_BIT) /
           ms;
  }

  double LongestGapOnABadLine() {
    listenerPath.loss = 0.05;
    listenerPath.jitterMs = 40;
    listener.audio.TakeRecording();
    RunFor(20s);
    return LongestGapMs(listener.audio.TakeRecording().samples);
  }

 private:
  void Join(Talker& _talker, int _userID, const Path& _path) {
    stage.Seat(_userID, {.gameID = 1});
    VoiceLogin login = stage.LoginOf(_userID);
    login.server = _path.Address();
    _talker.Join(login, stage.Token(_userID, "channel-1-1"));
  }

  void Pump() {
    speaker.Pump();
    listener.Pump();
  }

  void RunFor(std::chrono::milliseconds _time) {
    // The condition is never true, so the wait lasts its whole time and serves to keep both
    // talkers pumped.
    std::ignore = WaitFor([this] { return Pump(), false; }, _time);
  }

  // Declared before the paths, whose initialisers read the relay's port.
  VoiceStage stage;
  Path speakerPath{stage.relay.Port()};
  Path listenerPath{stage.relay.Port()};
  Talker speaker;
  Talker listener;
};

}  // namespace

Figures VoiceBench(int& _argc, char** _argv) {
  const QCoreApplication application(_argc, _argv);
  Call call;
  std::vector<double> delays(9);
  std::ranges::generate(delays, [&] { return call.DelayMs(); });
  const double kbit = call.KbitPerSecond();
  return {{"delay_ms", Median(delays)},
          {"longest_gap_ms", call.LongestGapOnABadLine()},
          {"kbit_per_speaker", kbit}};
}

}  // namespace piecemeal
