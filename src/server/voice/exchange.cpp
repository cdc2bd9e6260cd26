/*
 * Relays voice frames between the members of a channel, each over a session with its own keys. A
 * hello gets an offered session and a welcome; the first packet that opens under that session
 * confirms it and ends the user's previous one. A stay packet then asks for a channel, and speech
 * goes to the channel's other members. sessions owns the Session objects while users and channels
 * point into it, so a session must be removed through End. Silent sessions last until Sweep is
 * called.
 */
#include "server/voice/exchange.h"

#include "base/secure_random.h"

namespace piecemeal::server {
namespace {

constexpr std::chrono::seconds SESSION_PATIENCE{15};

/// An address may send this many seconds' worth of hellos at once.
constexpr double GREETINGS_AT_ONCE = 10;

/// An app sends 50 frames of about 60 bytes a second.
constexpr double PACKETS_PER_SECOND = 100;
constexpr double PACKETS_AT_ONCE = 200;
constexpr size_t MAX_FRAME_SIZE = 200;

}  // namespace

Exchange::Exchange(const VoiceKeyPair& _keys, Gatekeeper _gatekeeper,
                   std::optional<HelloLimits> _limits, Sender _send)
    : keys(_keys),
      gatekeeper(std::move(_gatekeeper)),
      rateLimits(_limits.has_value()),
      limits(_limits.value_or(HelloLimits())),
      send(std::move(_send)),
      helloChecks(limits.checksPerSecond, limits.checksPerSecond, Time()) {}

void Exchange::Received(const Endpoint& _from, std::string_view _packet, Time _now) {
  if (_packet.starts_with(static_cast<char>(VoicePacketType::HELLO))) {
    HelloReceived(_from, _packet, _now);
    return;
  }
  // A packet without an id looks for REFUSED, which Offer never gives out, so nothing is found.
  const auto found = sessions.find(VoiceSession::IdOf(_packet).value_or(VoiceWelcome::REFUSED));
  if (found == sessions.end() || found->second.endpoint != _from) return;
  Session& session = found->second;
  // Opened before the budget is charged, so packets forged under this id and address can't use up
  // the real app's allowance.
  std::optional<VoiceMessage> message = session.cipher.Open(_packet);
  if (!message || (rateLimits && session.packets.IsExhausted(_now))) return;

  session.packets.Spend(rateLimits ? 1 : 0, _now);
  session.lastHeard = _now;
  // A packet that opened shows that the app has the session's keys, and so that the welcome
  // arrived.
  Confirm(session);
  if (auto* speech = std::get_if<VoiceSpeech>(&*message)) {
    SpeechReceived(session, std::move(*speech));
  } else if (const auto* stay = std::get_if<VoiceStay>(&*message)) {
    StayReceived(session, *stay);
  } else if (std::holds_alternative<VoiceGoodbye>(*message)) {
    // The session is destroyed here and must not be touched afterwards.
    End(session);
  }
}

/// Junk is told from a hello only by opening it, so the address that it claims is charged only
/// once it has been opened: a flood under forged addresses then costs no real app its turn.
void Exchange::HelloReceived(const Endpoint& _from, std::string_view _packet, Time _now) {
  if (!MayOpenHello(_now)) return;
  const std::optional<VoiceHello> hello = OpenHello(_packet, keys);
  if (!hello || !MayGreet(_from, _now)) return;
  std::optional<Caller> caller = gatekeeper.CheckLogin(hello->token, hello->clientID);
  // Only a failed login check is answered with a refusal; junk and hellos over the budget get
  // silence.
  if (!caller) {
    send(_from, SealWelcome({}, keys, hello->appKey));
    return;
  }

  const auto known = users.find(caller->userID);
  // These are copies of the pointers, because End below may erase the user's entry.
  auto [confirmed, offered] = known == users.end() ? UserSessions() : known->second;
  if (confirmed != nullptr && confirmed->appKey == hello->appKey) return;
  // An app repeats its hello until it is answered, and must get the same answer each time.
  if (offered == nullptr || offered->appKey != hello->appKey) {
    if (offered != nullptr) End(*offered);
    offered = Offer(std::move(*caller), hello->appKey, _from, _now);
  }
  // A session belongs to the address it was offered to, so the same hello from elsewhere gets no
  // answer.
  if (offered != nullptr && offered->endpoint == _from) send(_from, offered->welcome);
}

bool Exchange::MayOpenHello(Time _now) {
  if (!rateLimits) return true;
  if (helloChecks.IsExhausted(_now)) return false;
  helloChecks.Spend(1, _now);
  return true;
}

bool Exchange::MayGreet(const Endpoint& _from, Time _now) {
  if (!rateLimits) return true;
  const double perSecond = limits.perAddressPerSecond;
  // An existing budget is left as it is. At a rate of 2 hellos a second, a new address may send 20
  // at once.
  Allowance& budget =
      greetings.try_emplace(_from.address(), perSecond, perSecond * GREETINGS_AT_ONCE, _now)
          .first->second;
  if (budget.IsExhausted(_now)) return false;
  budget.Spend(1, _now);
  return true;
}

Exchange::Session* Exchange::Offer(Caller _caller, const VoiceKey& _appKey, const Endpoint& _from,
                                   Time _now) {
  // Starts as REFUSED so that the loop draws at least once, and again while the id is reserved or
  // in use.
  uint32_t id = VoiceWelcome::REFUSED;
  while (id == VoiceWelcome::REFUSED || sessions.contains(id)) id = SecureRandomBelow(UINT32_MAX);
  const VoiceKeyPair sessionKeys = VoiceKeyPair::Generate();
  const std::optional<VoiceSession> cipher =
      VoiceSession::Start(VoiceSession::End::RELAY, id, sessionKeys, _appKey);
  if (!cipher) return nullptr;

  Session session{.id = id,
                  .caller = std::move(_caller),
                  .endpoint = _from,
                  .cipher = *cipher,
                  .appKey = _appKey,
                  .welcome = SealWelcome({id, sessionKeys.publicKey}, keys, _appKey),
                  .lastHeard = _now,
                  .packets = Allowance(PACKETS_PER_SECOND, PACKETS_AT_ONCE, _now)};
  // The pointers must be to the stored session, since the local one has been moved from.
  Session& stored = sessions.emplace(id, std::move(session)).first->second;
  users[stored.caller.userID].offered = &stored;
  return &stored;
}

void Exchange::Confirm(Session& _session) {
  UserSessions& user = users.at(_session.caller.userID);
  if (user.offered != &_session) return;
  // user.offered still points to this session, so End keeps the entry that user refers to.
  if (user.confirmed != nullptr) End(*user.confirmed);
  user = {.confirmed = &_session};
}

void Exchange::StayReceived(Session& _session, const VoiceStay& _stay) {
  // After attempt 3 a late attempt 2 is ignored, but a repeated 3 is checked and answered again,
  // in case the first answer was lost.
  if (_stay.attempt < _session.attempt) return;
  _session.attempt = _stay.attempt;
  Move(_session, gatekeeper.CheckJoin(_session.caller, _stay.token));
  TellStanding(_session);
}

void Exchange::SpeechReceived(Session& _speaker, VoiceSpeech _speech) {
  if (!_speaker.channel || _speech.opus.size() > MAX_FRAME_SIZE) return;
  // A copy, since Move may clear the speaker's own channel in the loop below. That loop walks a
  // copy of the member list for the same reason: Move erases from the real one.
  const Channel channel = *_speaker.channel;

  // Asking for every frame means that not a word passes to or from somebody who has left.
  for (Session* member : std::vector(channels.at(channel))) {
    if (gatekeeper.Belongs(member->caller, channel)) continue;
    Move(*member, std::nullopt);
    TellStanding(*member);
  }
  // The speaker may be among those just removed. If not, the channel still has a member, so
  // channels.at finds it below.
  if (!_speaker.channel) return;

  _speech.speaker = _speaker.caller.accountName;
  const VoiceMessage message = std::move(_speech);
  for (Session* listener : channels.at(channel)) {
    if (listener != &_speaker) send(listener->endpoint, listener->cipher.Seal(message));
  }
}

void Exchange::Move(Session& _session, std::optional<Channel> _channel) {
  if (_session.channel == _channel) return;
  if (_session.channel) {
    std::vector<Session*>& members = channels.at(*_session.channel);
    std::erase(members, &_session);
    // Empty channels are erased, so each entry in channels has at least one member.
    if (members.empty()) channels.erase(*_session.channel);
  }
  _session.channel = _channel;
  if (_channel) channels[*_channel].push_back(&_session);
}

void Exchange::TellStanding(Session& _session) {
  send(_session.endpoint,
       _session.cipher.Seal(VoiceStanding{_session.attempt, _session.channel.has_value()}));
}

void Exchange::End(Session& _session) {
  // The channel and the user must let go of their pointers before the last step destroys the
  // session. The user's entry goes too once it holds neither a confirmed nor an offered session.
  Move(_session, std::nullopt);
  UserSessions& user = users.at(_session.caller.userID);
  (user.confirmed == &_session ? user.confirmed : user.offered) = nullptr;
  if (user.confirmed == nullptr && user.offered == nullptr) users.erase(_session.caller.userID);
  sessions.erase(sessions.find(_session.id));
}

void Exchange::Sweep(Time _now) {
  for (auto next = sessions.begin(); next != sessions.end();) {
    // next moves on before End erases the current entry, which would otherwise invalidate it.
    Session& session = (next++)->second;
    if (_now - session.lastHeard > SESSION_PATIENCE) End(session);
  }
  // A budget that is full again has nothing left to remember, and MayGreet makes a new one when
  // needed. Without this the map would grow with each new address.
  std::erase_if(greetings, [&](const auto& _entry) { return _entry.second.IsFull(_now); });
}

}  // namespace piecemeal::server
