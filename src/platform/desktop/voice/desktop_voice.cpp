/*
 * Runs a `VoiceEngine` on a thread of its own and gives the main thread a client that does not
 * wait for it, except when destroyed. Orders go over as work queued to `mailbox`; news comes back
 * through `news`, under `newsMutex`, and takes effect when `RunOnce` is called. The states,
 * completions and mutes belong to the main thread and need no lock. Request numbers tie news to
 * the login or connection that it answers, so late news of an abandoned one is dropped.
 */
#include "platform/desktop/voice/desktop_voice.h"

#include <QThread>
#include <mutex>

#include "platform/desktop/voice/qt_audio_device.h"
#include "platform/desktop/voice/voice_engine.h"

namespace piecemeal {
namespace {

/// Energy reports are dropped beyond this, should the main thread stop taking them.
constexpr size_t MAX_WAITING_NEWS = 10'000;

/// The main thread's side of a `VoiceEngine`: passes orders over, and keeps the states that the
/// engine's news implies.
class DesktopVoiceClient final : public VoiceClient {
 public:
  DesktopVoiceClient(AudioDevice& _device, VoiceListener& _listener) : listener(_listener) {
    thread.setObjectName("voice");
    // Queued work runs on the thread that its receiver lives on, so this is what takes the orders
    // to the voice thread.
    mailbox.moveToThread(&thread);
    thread.start(QThread::TimeCriticalPriority);
    // The engine is made on the thread that uses it. Later orders queue behind this one, so they
    // find it there. The device must still exist when this runs, which may be after the
    // constructor has returned.
    OnVoiceThread([this, &_device] {
      engine = std::make_unique<VoiceEngine>(_device,
                                             [this](VoiceNews _news) { Queue(std::move(_news)); });
    });
  }

  ~DesktopVoiceClient() override {
    // Orders already queued run first, then the engine goes on its own thread. The wait keeps the
    // members that this work uses alive until the thread has ended.
    OnVoiceThread([this] {
      engine.reset();
      thread.quit();
    });
    thread.wait();
  }

  void BeginLogin(const VoiceLogin& _login, Completion _done) override {
    ForgetLogin();
    loginState = VoiceLoginState::LOGGING_IN;
    loginDone = std::move(_done);
    // Runs later, so it takes copies, including the number that `ForgetLogin` has just given out.
    OnVoiceThread([this, _login, request = loginRequest] { engine->Login(_login, request); });
  }

  void Logout() override {
    ForgetLogin();
    OnVoiceThread([this] { engine->Logout(); });
  }

  [[nodiscard]] VoiceLoginState LoginState() const override { return loginState; }

  void BeginConnect(const std::string& _token, Completion _done) override {
    // Without a login the call is dropped, and `_done` is not called.
    if (loginState != VoiceLoginState::LOGGED_IN) return;
    ForgetChannel();
    channelState = VoiceChannelState::CONNECTING;
    connectDone = std::move(_done);
    OnVoiceThread([this, _token, request = channelRequest] { engine->Connect(_token, request); });
  }

  [[nodiscard]] VoiceChannelState AudioState() const override { return channelState; }

  // False for a name that has not been added to the present channel.
  bool SetLocalMute(const std::string& _accountName, bool _muted) override {
    const auto found = localMutes.find(_accountName);
    if (found == localMutes.end()) return false;
    found->second = _muted;
    OnVoiceThread([this, _accountName, _muted] { engine->SetAudible(_accountName, !_muted); });
    return true;
  }

  void SetInputMuted(bool _muted) override {
    OnVoiceThread([this, _muted] { engine->SetInputMuted(_muted); });
  }

  [[nodiscard]] bool MicrophoneMissing() const override { return microphoneMissing; }

  void RunOnce() override {
    std::vector<VoiceNews> due;
    {
      const std::scoped_lock lock(newsMutex);
      // Taking the whole list at once keeps the lock short, and lets listeners and completions run
      // without it.
      due.swap(news);
    }
    for (const VoiceNews& item : due) {
      // News of a request that has since been replaced is of no interest.
      if (item.request == loginRequest || item.request == channelRequest) Apply(item);
    }
  }

 private:
  template <class Work>
  void OnVoiceThread(Work _work) {
    QMetaObject::invokeMethod(&mailbox, std::move(_work), Qt::QueuedConnection);
  }

  void Queue(VoiceNews _news) {
    const std::scoped_lock lock(newsMutex);
    // Other kinds are kept however long the list is, since states and completions hang on them.
    if (_news.kind != VoiceNews::Kind::ENERGY || news.size() < MAX_WAITING_NEWS)
      news.push_back(std::move(_news));
  }

  void Apply(const VoiceNews& _news) {
    // Completions are moved out before they are called, so one that begins a new request does not
    // overwrite itself while running.
    Completion done;
    switch (_news.kind) {
      case VoiceNews::Kind::LOGGED_IN:
        loginState = VoiceLoginState::LOGGED_IN;
        done.swap(loginDone);
        break;
      case VoiceNews::Kind::LOGGED_OUT:
        // This must come before `ForgetLogin`, which clears both. Connecting needs a finished
        // login, whose completion is already taken, so at most one is waiting.
        done.swap(loginDone ? loginDone : connectDone);
        ForgetLogin();
        break;
      case VoiceNews::Kind::IN_CHANNEL:
        channelState = VoiceChannelState::CONNECTED;
        done.swap(connectDone);
        break;
      case VoiceNews::Kind::OUT_OF_CHANNEL:
        done.swap(connectDone);
        ForgetChannel();
        break;
      case VoiceNews::Kind::PARTICIPANT_ADDED: AddParticipant(_news.text); break;
      case VoiceNews::Kind::ENERGY:
        listener.VoiceOnParticipantValueUpdated(_news.text, _news.energy);
        break;
      case VoiceNews::Kind::MICROPHONE: microphoneMissing = _news.microphoneMissing; break;
    }
    if (done) done(_news.text);
  }

  void AddParticipant(const std::string& _accountName) {
    // The entry comes first so that the listener can call `SetLocalMute` from its callback. It is
    // looked up again afterwards because the callback may also leave the channel, which clears the
    // map. The engine is then told the setting, even if it is still unmuted.
    localMutes[_accountName] = false;
    listener.VoiceOnParticipantAdded(_accountName);
    if (const auto found = localMutes.find(_accountName); found != localMutes.end()) {
      SetLocalMute(_accountName, found->second);
    }
  }

  void ForgetLogin() {
    ForgetChannel();
    loginState = VoiceLoginState::LOGGED_OUT;
    loginDone = nullptr;
    // Both kinds of request draw on one counter, so their numbers differ: a first login gives the
    // channel 1 and the login 2, and connecting then makes the channel 3.
    loginRequest = ++requests;
  }

  void ForgetChannel() {
    channelState = VoiceChannelState::DISCONNECTED;
    connectDone = nullptr;
    channelRequest = ++requests;
    localMutes.clear();
  }

  VoiceListener& listener;
  VoiceLoginState loginState = VoiceLoginState::LOGGED_OUT;
  VoiceChannelState channelState = VoiceChannelState::DISCONNECTED;
  bool microphoneMissing = false;
  Completion loginDone;
  Completion connectDone;
  int requests = 0;
  int loginRequest = 0;
  int channelRequest = 0;
  std::map<std::string, bool> localMutes;  ///< One entry for each participant.

  std::mutex newsMutex;
  std::vector<VoiceNews> news;

  QThread thread;
  QObject mailbox;
  std::unique_ptr<VoiceEngine> engine;  ///< The voice thread's alone.
};

}  // namespace

std::unique_ptr<VoiceClient> DesktopVoice::MakeClient(VoiceListener& _listener) {
  // The system's device is made for the first client and shared by later ones. It belongs to this
  // object, which must therefore outlive them.
  if (device == nullptr) {
    systemDevice = MakeSystemAudioDevice();
    device = systemDevice.get();
  }
  return std::make_unique<DesktopVoiceClient>(*device, _listener);
}

}  // namespace piecemeal
