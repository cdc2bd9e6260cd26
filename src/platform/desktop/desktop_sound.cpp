/*
 * Mixes the playing clips into one mono 16-bit stream, which an audio sink pulls through readData.
 * Play and Stop queue their work to the mixer's thread in the order of the calls, so a Stop can't
 * overtake its Play. The sink opens with the first clip and is dropped by the `idle` timer.
 */
#include "platform/desktop/desktop_sound.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cstring>

#include "base/log.h"

namespace piecemeal {

class DesktopSound::Mixer : public QIODevice {
 public:
  struct Playing {
    int id = 0;
    std::shared_ptr<const SoundClip> clip;
    float volume = 1;
    std::size_t position = 0;
  };

  Mixer() {
    open(ReadOnly | Unbuffered);
    idle.setInterval(IDLE_MILLISECONDS);
    idle.callOnTimeout(this, [this] {
      // The timer runs only while there is a sink, so `sink` isn't null here. A sink with an error
      // is dropped as well, and the next clip opens a new one.
      if (!playing.empty() && sink->error() == QAudio::NoError) return;
      playing.clear();
      sink.reset();
      idle.stop();
    });
  }

  void Add(const Playing& _playing, const QAudioDevice& _speaker) {
    playing.push_back(_playing);
    // Restarts the wait: clips added at 0 s and 15 s put the next check at 35 s.
    idle.start();
    if (sink) return;
    QAudioFormat format;
    format.setSampleRate(SoundClip::SAMPLE_RATE);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    sink = std::make_unique<QAudioSink>(_speaker, format);
    sink->setBufferSize(format.bytesForDuration(BUFFER_MICROSECONDS));
    sink->start(this);
  }

  void Remove(int _id) {
    std::erase_if(playing, [_id](const Playing& _playing) { return _playing.id == _id; });
  }

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return SoundClip::SAMPLE_RATE; }

 protected:
  qint64 readData(char* _data, qint64 _size) override {
    const qint64 count = _size / static_cast<qint64>(sizeof(qint16));
    for (qint64 i = 0; i < count; ++i) {
      float sum = 0;
      for (Playing& sound : playing) {
        if (!Ended(sound)) sum += sound.clip->samples[sound.position++] * sound.volume;
      }
      // Loud overlaps are cut off: 0.8 + 0.7 is clamped to 1 and written as 32767.
      const auto sample = static_cast<qint16>(std::clamp(sum, -1.0F, 1.0F) * INT16_MAX);
      std::memcpy(_data + i * sizeof sample, &sample, sizeof sample);
    }
    std::erase_if(playing, Ended);
    // With nothing playing this still hands over a full buffer of silence, so the sink doesn't run
    // dry between clips.
    return count * static_cast<qint64>(sizeof(qint16));
  }

  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  static constexpr int IDLE_MILLISECONDS = 20'000;
  static constexpr int BUFFER_MICROSECONDS = 60'000;

  static bool Ended(const Playing& _playing) {
    return _playing.position >= _playing.clip->samples.size();
  }

  std::vector<Playing> playing;
  std::unique_ptr<QAudioSink> sink;
  // As a child of the mixer, the timer moves with it to the other thread.
  QTimer idle{this};
};

DesktopSound::DesktopSound() : mixer(new Mixer) {
  mixer->moveToThread(&thread);
  // The mixer has to end on its own thread, where its timer and sink live.
  QObject::connect(&thread, &QThread::finished, mixer, &QObject::deleteLater);
  thread.start();
}

DesktopSound::~DesktopSound() {
  thread.quit();
  thread.wait();
}

int DesktopSound::Play(std::shared_ptr<const SoundClip> _clip, float _volume) {
  // An id is given out even without a speaker; stopping it later finds nothing to remove.
  const Mixer::Playing playing{++lastPlaying, std::move(_clip), _volume};
  const QAudioDevice speaker = QMediaDevices::defaultAudioOutput();
  if (!speaker.isNull()) {
    QMetaObject::invokeMethod(mixer, [this, playing, speaker] { mixer->Add(playing, speaker); });
  } else if (playing.id == 1) {
    Log::Info("There is no speaker, so the table is silent.");
  }
  return playing.id;
}

void DesktopSound::Stop(int _playing) {
  QMetaObject::invokeMethod(mixer, [this, _playing] { mixer->Remove(_playing); });
}

}  // namespace piecemeal
