/*
 * Runs one log-in and at most one conversation from a repeating timer, and labels its news with
 * the number of the request concerned. Connect only passes the wish on to the link; the
 * conversation begins when StandingReceived brings the relay's consent. In each tick the link goes
 * first, so speech that has just arrived is in the mixer before the conversation's turn.
 */
#include "platform/desktop/voice/voice_engine.h"

#include "base/log.h"

namespace piecemeal {
namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Kind = VoiceNews::Kind;

constexpr auto TICK_PERIOD = 5ms;
constexpr auto ENERGY_PERIOD = 200ms;

}  // namespace

VoiceEngine::VoiceEngine(AudioDevice& _device, std::function<void(VoiceNews)> _report)
    : device(_device), report(std::move(_report)) {
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [this] { Tick(); });
}

void VoiceEngine::Login(const VoiceLogin& _login, int _request) {
  Logout();
  loginRequest = _request;
  // The listener base is private, so the conversion has to be made here and not inside emplace.
  link.emplace(_login, static_cast<RelayLink::Listener&>(*this), Clock::now());
  timer.start(TICK_PERIOD);
}

void VoiceEngine::Logout() {
  LeaveChannel();
  // The link's destructor says goodbye to the relay if there is a session.
  link.reset();
  timer.stop();
}

void VoiceEngine::Connect(std::string _token, int _request) {
  LeaveChannel();
  if (!link) return;
  channelRequest = _request;
  link->SetChannel(std::move(_token));
}

void VoiceEngine::SetInputMuted(bool _muted) {
  inputMuted = _muted;
  if (conversation) conversation->SetInputMuted(_muted);
  ReportMissingDevices();
}

void VoiceEngine::SetAudible(const std::string& _accountName, bool _audible) {
  if (conversation) conversation->GetMixer().SetAudible(_accountName, _audible);
}

void VoiceEngine::Tick() {
  const auto now = Clock::now();
  if (!link) return;
  link->Tick(now);
  // The link's tick may have called back and ended the channel, so this is checked only
  // afterwards.
  if (!conversation || !channelRequest) return;

  conversation->Tick(now, [this](VoiceSpeech _speech) { link->Send(std::move(_speech)); });
  if (now < nextEnergyReport) return;
  nextEnergyReport = now + ENERGY_PERIOD;
  for (Mixer::Energy& energy : conversation->GetMixer().TakeEnergyChanges()) {
    report({Kind::ENERGY, *channelRequest, std::move(energy.accountName), energy.value});
  }
}

void VoiceEngine::LeaveChannel() {
  conversation.reset();
  channelRequest.reset();
}

void VoiceEngine::ReportMissingDevices() {
  if (!conversation || !channelRequest) return;
  const std::string missing = conversation->MissingDevices();
  if (!missing.empty() && !std::exchange(reportedMissingDevices, true))
    Log::Warning("Voice chat found no {}.", missing);
  // A muted microphone is not tried, so what was found before still stands.
  if (!inputMuted) {
    report({.kind = Kind::MICROPHONE,
            .request = *channelRequest,
            .microphoneMissing = conversation->LacksMicrophone()});
  }
}

void VoiceEngine::LoggedIn() { report({Kind::LOGGED_IN, loginRequest}); }

void VoiceEngine::LinkFailed(const std::string& _reason) {
  // The link itself stays until the next Login or Logout, because this call comes from inside its
  // Tick, where it must not be destroyed.
  LeaveChannel();
  timer.stop();
  report({Kind::LOGGED_OUT, loginRequest, _reason});
}

void VoiceEngine::StandingReceived(bool _inChannel) {
  if (!channelRequest || !link) return;
  if (!_inChannel) {
    // The report needs the request number, which LeaveChannel clears. Once it is cleared, a
    // repeated refusal is ignored.
    report({Kind::OUT_OF_CHANNEL, *channelRequest, "the relay refused the channel"});
    LeaveChannel();
    link->SetChannel("");
  } else if (!conversation) {
    // Later repeats of the consent find the conversation in place and change nothing.
    conversation.emplace(device, inputMuted, Clock::now());
    ReportMissingDevices();
    report({Kind::IN_CHANNEL, *channelRequest});
  }
}

void VoiceEngine::SpeechReceived(VoiceSpeech _speech) {
  if (!conversation || !channelRequest) return;
  // The name is copied first, because the speech is moved into the mixer before the report is
  // made.
  std::string speaker = _speech.speaker;
  if (conversation->GetMixer().Put(std::move(_speech))) {
    report({Kind::PARTICIPANT_ADDED, *channelRequest, std::move(speaker)});
  }
}

}  // namespace piecemeal
