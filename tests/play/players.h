#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/json.h"
#include "link/network.h"
#include "records/registry.h"
#include "shell/navigator.h"
#include "support/play/puzzle_player.h"

namespace piecemeal {

/// A host who is on the Home page.
struct OnePlayer : testing::Test, World {
  /// The instance as the web service has it, state and all.
  PuzzleInstanceInfo Stored(int _instanceID) {
    return PuzzleInstanceInfo(WebUserOf(host.app).Get(
        "load_state", {{"instance_id", _instanceID}, {"newer_than", 0}})["puzzle_instance_info"]);
  }

  /// Hands a player an event about the open instance, as if the host had sent it.
  void FromHost(PuzzlePlayer& _to, std::string_view _command, std::string_view _fields = {}) {
    _to.app.link.Inject(fmt::format(R"({{"command":"{}","sender_user_id":{},)"
                                    R"("puzzle_instance_id":{},{}}})",
                                    _command, host.app.UserID(), host.Instance()->id, _fields));
    RunFrame();
  }

  int puzzle = server.AddPuzzle();
  PuzzlePlayer host{*this, "Ann"};
};

/// A host at a table, and a guest who has not joined yet.
struct HostAndGuest : OnePlayer {
  InstanceRef instance = host.Start(puzzle);
  PuzzlePlayer guest{*this, "Bob"};
};

/// A host and a guest at one table.
struct TwoPlayers : HostAndGuest {
  TwoPlayers() {
    guest.Join(host);
    RunFrame();
  }
};

/// The event inside the last envelope with that word in it.
inline std::string LastEvent(const PuzzlePlayer& _player, std::string_view _word) {
  const std::vector<std::string> sent = _player.app.link.Sent(_word);
  return sent.empty() ? "" : Json::Parse(sent.back()).value()["event"].Utf8();
}

}  // namespace piecemeal
