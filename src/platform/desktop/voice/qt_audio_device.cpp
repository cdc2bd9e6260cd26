#include "platform/desktop/voice/qt_audio_device.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>
#include <cstring>

namespace piecemeal {
namespace {

constexpr qsizetype FRAME_BYTES = sizeof(AudioFrame);
/// Fewer would cut the delay, but crackle whenever the voice thread is kept waiting.
constexpr qsizetype SPEAKER_FRAMES = 4;
/// Sound that has piled up beyond this is stale, and would delay everything after it.
constexpr qsizetype MAX_WAITING_FRAMES = 10;

QAudioFormat VoiceFormat() {
  QAudioFormat format;
  format.setSampleRate(VOICE_SAMPLE_RATE);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

/// The destructors of Qt's streams run the event loop, which would start the voice thread's next
/// order in the middle of this one. So a stream is stopped now, and destroyed between orders.
struct Retire {
  void operator()(auto* _stream) const {
    _stream->stop();
    _stream->deleteLater();
  }
};

class QtAudioDevice final : public AudioDevice {
 public:
  // The first query sets up objects that the whole process shares. They must belong to the main
  // thread, which outlives the voice thread.
  QtAudioDevice() { QMediaDevices::defaultAudioOutput(); }

  bool OpenMicrophone() override {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return false;
    source.reset(new QAudioSource(device, VoiceFormat()));
    source->setBufferSize(FRAME_BYTES);
    input = source->start();
    return input != nullptr;
  }

  void CloseMicrophone() override {
    input = nullptr;
    source.reset();
    captured.clear();
  }

  bool Capture(AudioFrame& _frame) override {
    if (input == nullptr || source->state() == QAudio::StoppedState) return false;
    captured += input->readAll();
    if (captured.size() > MAX_WAITING_FRAMES * FRAME_BYTES) {
      captured.remove(0, (captured.size() / FRAME_BYTES - 1) * FRAME_BYTES);
    }
    if (captured.size() < FRAME_BYTES) return false;
    std::memcpy(_frame.data(), captured.constData(), FRAME_BYTES);
    captured.remove(0, FRAME_BYTES);
    return true;
  }

  bool OpenSpeaker() override {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    sink.reset(new QAudioSink(device, VoiceFormat()));
    sink->setBufferSize(SPEAKER_FRAMES * FRAME_BYTES);
    output = sink->start();
    return output != nullptr;
  }

  void CloseSpeaker() override {
    output = nullptr;
    sink.reset();
  }

  bool WantsFrame() override {
    return output != nullptr && sink->state() != QAudio::StoppedState &&
           sink->bytesFree() >= FRAME_BYTES;
  }

  void Play(const AudioFrame& _frame) override {
    output->write(reinterpret_cast<const char*>(_frame.data()), FRAME_BYTES);
  }

 private:
  std::unique_ptr<QAudioSource, Retire> source;
  QIODevice* input = nullptr;
  QByteArray captured;
  std::unique_ptr<QAudioSink, Retire> sink;
  QIODevice* output = nullptr;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSystemAudioDevice() { return std::make_unique<QtAudioDevice>(); }

}  // namespace piecemeal
