#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/voice_session.h"
#include "platform/desktop/voice/incoming_voice.h"

namespace piecemeal {

/// The voices of a channel's other participants, summed into one.
class Mixer {
 public:
  struct Energy {
    std::string accountName;
    double value;
  };

  /// True when this is the first that was heard of the speaker, who stays silent until
  /// `SetAudible`.
  bool Put(VoiceSpeech _speech);
  void SetAudible(const std::string& _accountName, bool _audible);
  AudioFrame Next();

  /// Each participant's loudest moment since the last call, where it differs from the last report.
  std::vector<Energy> TakeEnergyChanges();

 private:
  struct Participant {
    std::optional<IncomingVoice> talk;
    bool audible = false;
    double peak = 0;
    double reported = 0;
  };

  std::map<std::string, Participant> participants;
};

}  // namespace piecemeal
