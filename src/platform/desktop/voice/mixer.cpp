/*
 * Keeps one entry per speaker, fed by Put and drained one frame at a time by Next, which adds the
 * audible voices together. Next also raises each audible speaker's peak, and TakeEnergyChanges
 * reports and clears it.
 */
#include "platform/desktop/voice/mixer.h"

#include <utility>

#include "platform/desktop/voice/loudness.h"

namespace piecemeal {
namespace {

// Even 1000 voices at full scale sum to about 33 million, which an int holds, so clipping can wait
// for the end.
constexpr size_t MAX_PARTICIPANTS = 1000;

}  // namespace

bool Mixer::Put(VoiceSpeech _speech) {
  if (participants.size() == MAX_PARTICIPANTS && !participants.contains(_speech.speaker))
    return false;
  const auto [entry, added] = participants.try_emplace(_speech.speaker);
  std::optional<IncomingVoice>& talk = entry->second.talk;
  // Next drops a talk that has ended, so a later packet starts a new one at its own frame number.
  if (!talk) talk.emplace(_speech.frameNumber);
  talk->Put(_speech.frameNumber, std::move(_speech.opus));
  return added;
}

void Mixer::SetAudible(const std::string& _accountName, bool _audible) {
  if (const auto found = participants.find(_accountName); found != participants.end())
    found->second.audible = _audible;
}

AudioFrame Mixer::Next() {
  std::array<int, VOICE_FRAME_SAMPLES> sum{};
  for (auto& [name, participant] : participants) {
    if (!participant.talk) continue;
    const AudioFrame frame = participant.talk->Next();
    if (participant.talk->HasEnded()) participant.talk.reset();
    // An inaudible talk has still been advanced, so it can run out and end.
    if (!participant.audible) continue;
    participant.peak = std::max(participant.peak, Loudness(frame));
    std::ranges::transform(sum, frame, sum.begin(), std::plus());
  }

  AudioFrame mixed;
  std::ranges::transform(sum, mixed.begin(), [](int _sample) {
    return static_cast<int16_t>(std::clamp(_sample, INT16_MIN, INT16_MAX));
  });
  return mixed;
}

std::vector<Mixer::Energy> Mixer::TakeEnergyChanges() {
  std::vector<Energy> changes;
  for (auto& [name, participant] : participants) {
    const double peak = std::exchange(participant.peak, 0);
    if (std::exchange(participant.reported, peak) != peak) changes.push_back({name, peak});
  }
  return changes;
}

}  // namespace piecemeal
