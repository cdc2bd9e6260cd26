#include "support/app/bare_shell.h"

namespace piecemeal {

BareShell::BareShell(AppSettings _settings)
    : services({.clock = clock,
                .device = device,
                .files = files,
                .http = http,
                .input = input,
                .localization = localization,
                .preferences = preferences,
                .sound = sound,
                .tcp = tcp},
               std::move(_settings), scheduler) {
  http.Answer("client_log", "{}");
}

void BareShell::RunFor(Duration _duration) {
  // Rounding keeps a quotient just under a whole number from losing a frame: 11 s gives 220
  // frames, and less than 25 ms gives none.
  for (auto frames = std::llround(_duration / FRAME); frames > 0; --frames) {
    clock.Advance(FRAME.count());
    frameClock.Advance(FRAME.count());
    shell.network.Update();
    shell.events.Update();
    scheduler.Step();
  }
}

QString BareShell::Dialog() const {
  return shell.requestor.IsOpen() ? shell.requestor.Text() : QString();
}

ScriptedTcp::Wire& BareShell::Link() {
  shell.network.CompileServerList(*Json::Parse(R"({"servers":[{"ID":1,"port":1}]})"));
  shell.network.Connect();
  // The wire must exist before Last can return it and take the reply.
  RunFor(FRAME);
  tcp.Last().toRead = "{\"command\":\"connected\"}\x03\n";
  tcp.Last().written.clear();
  RunFor(FRAME);
  return tcp.Last();
}

}  // namespace piecemeal
