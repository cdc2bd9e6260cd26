#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace piecemeal {

/// What a suite measured, by name, in the order in which it is printed.
using Figures = std::vector<std::pair<std::string, double>>;

/// The value below which `_share` (0 to 1) of the samples lie.
inline double Percentile(std::vector<double> _samples, double _share) {
  if (_samples.empty()) return 0;
  std::ranges::sort(_samples);
  return _samples[static_cast<std::size_t>(_share * static_cast<double>(_samples.size() - 1))];
}

inline double Median(std::vector<double> _samples) { return Percentile(std::move(_samples), 0.5); }

/// The real milliseconds that `_work` takes.
template <class Work>
double Milliseconds(Work&& _work) {
  const auto start = std::chrono::steady_clock::now();
  std::forward<Work>(_work)();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

/// The processor seconds that this process has used so far, in user and system time.
inline double OwnProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](timeval _time) {
    return static_cast<double>(_time.tv_sec) + static_cast<double>(_time.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace piecemeal
