#include <cstdio>
#include <exception>
#include <map>
#include <string_view>

#include "base/json_writer.h"
#include "figures.h"

namespace piecemeal {
Figures PlayBench(int& _argc, char** _argv);
Figures RelayBench(int& _argc, char** _argv);
Figures TableBench(int& _argc, char** _argv);
Figures VoiceBench(int& _argc, char** _argv);
Figures WindowBench(int& _argc, char** _argv);
}  // namespace piecemeal

int main(int _argc, char** _argv) {
  using namespace piecemeal;
  // Each suite makes the kind of Qt application that it needs from the arguments.
  const std::map<std::string_view, Figures (*)(int&, char**)> SUITES = {
      {"play", PlayBench},   {"relay", RelayBench},   {"table", TableBench},
      {"voice", VoiceBench}, {"window", WindowBench},
  };

  const auto suite = _argc == 2 ? SUITES.find(_argv[1]) : SUITES.end();
  if (suite == SUITES.end()) {
    std::fputs("usage: piecemeal-bench table|window|relay|play|voice\n", stderr);
    return 2;
  }
  // Caught here, so that on its way out the suite ends the servers and helpers that it started.
  Figures figures;
  try {
    figures = suite->second(_argc, _argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "The %s suite failed: %s\n", _argv[1], error.what());
    return 1;
  }
  JsonWriter json;
  for (const auto& [name, value] : figures) json.Float(name, static_cast<float>(value));
  std::puts(json.FinishStandard().c_str());
}
