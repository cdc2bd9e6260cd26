// What libFuzzer calls. Built once for each target, with FUZZ_TARGET naming its factory.

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <span>

#include "base/log.h"
#include "fuzz/target.h"

namespace {

std::unique_ptr<piecemeal::fuzz::Target> target;

/// The numbers and words in the input that stand where JSON or a query has a value.
std::vector<std::string_view> ValuesIn(std::string_view _input) {
  std::vector<std::string_view> values;
  for (std::size_t at = 0; (at = _input.find_first_of(":=[", at)) != std::string_view::npos;) {
    const std::string_view rest = _input.substr(++at);
    const std::string_view value = rest.substr(rest.starts_with('"') ? 1 : 0);
    const std::size_t length = value.find_first_of("\",:;&[]{}\n");
    if (length > 0) values.push_back(value.substr(0, length));
  }
  return values;
}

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

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* _data, std::size_t _size,
                                        std::size_t _maxSize);

/// Changing bytes at random mostly breaks the syntax, and the input then gets no further than the
/// parser. So most mutations replace one value: by another of the input, or by an awkward number.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* _data, std::size_t _size,
                                               std::size_t _maxSize, unsigned _seed) {
  static constexpr auto NUMBERS = std::to_array<std::string_view>(
      {"0", "1", "2", "3", "-1", "0.5", "-7.9", "31", "360", "1e-45", "1e19", "3.4e38", "-3.4e38",
       "1e39", "2147483647", "-2147483648", "9223372036854775807"});
  constexpr double SHARE_OF_VALUES = 0.75;

  std::mt19937 random(_seed);
  const auto anyOf = [&](std::span<const std::string_view> _choices) {
    return _choices[random() % _choices.size()];
  };
  const std::string_view input(reinterpret_cast<const char*>(_data), _size);
  const std::vector<std::string_view> values = ValuesIn(input);
  if (values.empty() || !std::bernoulli_distribution(SHARE_OF_VALUES)(random)) {
    return LLVMFuzzerMutate(_data, _size, _maxSize);
  }
  const std::string_view old = anyOf(values);
  return std::string(input)
      .replace(old.data() - input.data(), old.size(), random() % 2 ? anyOf(values) : anyOf(NUMBERS))
      .copy(reinterpret_cast<char*>(_data), _maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size) {
  target->Run({reinterpret_cast<const char*>(_data), _size});
  return 0;
}
