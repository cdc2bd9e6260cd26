/*
 * Runs a PulseAudio server of its own in a temporary folder and drives it with command-line tools.
 * A sine loaded into the sink "room" comes out of the source "microphone", while whatever programs
 * play goes to the sink "speaker". The listening methods record that sink's monitor and judge it
 * frame by frame for a pitch.
 */
#include "support/voice/virtual_sound_card.h"

#include <csignal>

#include <sys/prctl.h>

#include "support/voice/tones.h"
#include "support/wait_for.h"

namespace piecemeal {
namespace {

constexpr int FRAMES_PER_SECOND = std::chrono::seconds(1) / VOICE_FRAME_TIME;

void Stop(QProcess& _process) {
  _process.kill();
  _process.waitForFinished();
}

}  // namespace

VirtualSoundCard::VirtualSoundCard() {
  const QString nullSink =
      "--load=module-null-sink norewinds=1 rate=48000 channels=1 format=s16le sink_name=";
  // The module takes a bare path, so the scheme is cut off the address: unix:/tmp/x/socket becomes
  // /tmp/x/socket.
  StartTool(
      server, "pulseaudio",
      {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
       nullSink + "speaker", nullSink + "room",
       // Programs do not take a sink's monitor for a microphone, so it gets a source of its own.
       "--load=module-remap-source master=room.monitor source_name=microphone",
       "--load=module-native-protocol-unix auth-anonymous=1 socket=" + Address().section(':', 1)});
  const auto control = [this](const QStringList& _arguments) {
    QProcess tool;
    StartTool(tool, "pactl", _arguments);
    return tool.waitForFinished() && tool.exitCode() == 0;
  };
  // The server needs a moment before it accepts connections, so the first command is repeated
  // until it succeeds. After that the second gets a single try.
  if (!WaitFor([&] { return control({"set-default-source", "microphone"}); }) ||
      !control({"set-default-sink", "speaker"})) {
    throw std::runtime_error("PulseAudio did not start: " +
                             server.readAllStandardError().toStdString());
  }
}

// The server has to end before the members are destroyed, because its socket lies in `folder`.
VirtualSoundCard::~VirtualSoundCard() { Stop(server); }

QString VirtualSoundCard::Address() const {
  return "unix:" + QString::fromStdString(folder / "socket");
}

void VirtualSoundCard::Sing(double _hertz) {
  QProcess tool;
  StartTool(tool, "pactl",
            {"load-module", "module-sine", "sink=room", QString("frequency=%1").arg(_hertz)});
  if (!tool.waitForFinished() || tool.exitCode() != 0)
    throw std::runtime_error("The tone did not start.");
}

bool VirtualSoundCard::Hears(double _hertz) {
  int frames = 0;
  return Listen([&](std::span<const int16_t> _frame) {
    frames += FramesWithTone(_hertz, _frame);
    // Each call brings one frame and adds at most 1, so the count cannot jump past the target. The
    // frames need not be consecutive, unlike the quiet ones in `StopsHearing`.
    return frames == FRAMES_PER_SECOND;
  });
}

bool VirtualSoundCard::StopsHearing(double _hertz) {
  int quietFrames = 0;
  return Listen([&](std::span<const int16_t> _frame) {
    quietFrames = FramesWithTone(_hertz, _frame) > 0 ? 0 : quietFrames + 1;
    return quietFrames == 2 * FRAMES_PER_SECOND;
  });
}

void VirtualSoundCard::StartTool(QProcess& _process, const QString& _program,
                                 const QStringList& _arguments) const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // With these pointing at the temporary folder, the tools do not pick up the user's own
  // PulseAudio settings.
  for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"}) {
    environment.insert(name, QString::fromStdString(folder.Path()));
  }
  environment.insert("PULSE_SERVER", Address());
  _process.setProcessEnvironment(environment);
  // This runs in the child before the program starts. The kernel then kills the program even if
  // the test crashes and no destructor runs.
  _process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
  _process.start(_program, _arguments);
}

bool VirtualSoundCard::Listen(const std::function<bool(std::span<const int16_t>)>& _enough) const {
  QProcess recorder;
  StartTool(recorder, "parec",
            {"--device=speaker.monitor", "--format=s16le", "--rate=48000", "--channels=1",
             "--latency-msec=20"});
  const bool satisfied = WaitFor([&] {
    AudioFrame frame;
    // An incomplete frame stays in the buffer until the rest arrives, so the samples keep their
    // alignment.
    while (recorder.bytesAvailable() >= static_cast<qint64>(sizeof frame)) {
      recorder.read(reinterpret_cast<char*>(frame.data()), sizeof frame);
      if (_enough(frame)) return true;
    }
    return false;
  });
  Stop(recorder);
  return satisfied;
}

}  // namespace piecemeal
