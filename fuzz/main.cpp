// What libFuzzer calls. Built once for each target, with FUZZ_TARGET naming its factory.

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "base/log.h"
#include "fuzz/target.h"

namespace {

std::unique_ptr<piecemeal::fuzz::Target> target;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* _argc, char*** _argv) {
  using namespace piecemeal;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static const auto* const APPLICATION [[maybe_unused]] = new QGuiApplication(*_argc, *_argv);

  // Every line is still put together, since hostile text reaches that code too.
  Log::SetVerbose(true);
  Log::Redirect([](Log::Level, std::string_view) {});

  target = fuzz::FUZZ_TARGET();
  std::atexit([] { target.reset(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size) {
  target->Run({reinterpret_cast<const char*>(_data), _size});
  return 0;
}
