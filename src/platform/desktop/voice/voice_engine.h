#pragma once

#include <QTimer>

#include "platform/desktop/voice/conversation.h"
#include "platform/desktop/voice/relay_link.h"

namespace piecemeal {

/// Something that the voice thread has to tell the main thread.
struct VoiceNews {
  enum class Kind {
    LOGGED_IN,
    LOGGED_OUT,
    IN_CHANNEL,
    OUT_OF_CHANNEL,
    PARTICIPANT_ADDED,
    ENERGY,
    MICROPHONE,
  };

  Kind kind;
  int request;            ///< The number of the log-in or channel request that it belongs to.
  std::string text = {};  ///< A reason, or a participant's account name.
  double energy = 0;
  bool microphoneMissing = false;
};

/// Everything that happens on the voice thread, where it is also made and destroyed.
class VoiceEngine final : private RelayLink::Listener {
 public:
  VoiceEngine(AudioDevice& _device, std::function<void(VoiceNews)> _report);

  void Login(const VoiceLogin& _login, int _request);
  void Logout();
  void Connect(std::string _token, int _request);
  void SetInputMuted(bool _muted);
  void SetAudible(const std::string& _accountName, bool _audible);

 private:
  void Tick();
  void LeaveChannel();
  void ReportMissingDevices();

  void LoggedIn() override;
  void LinkFailed(const std::string& _reason) override;
  void StandingReceived(bool _inChannel) override;
  void SpeechReceived(VoiceSpeech _speech) override;

  AudioDevice& device;
  std::function<void(VoiceNews)> report;
  QTimer timer;
  std::optional<RelayLink> link;
  std::optional<Conversation> conversation;
  int loginRequest = 0;
  std::optional<int> channelRequest;  ///< While a channel is wanted.
  bool inputMuted = false;
  bool reportedMissingDevices = false;
  RelayLink::Time nextEnergyReport;
};

}  // namespace piecemeal
