#include <malloc.h>

#include "play/players.h"
#include "support/window/test_window.h"

// The address sanitizer has a heap of its own, and this function only exists along with it.
// NOLINTNEXTLINE(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" __attribute__((weak)) std::size_t __sanitizer_get_current_allocated_bytes();

namespace piecemeal {
namespace {

double BytesInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(__sanitizer_get_current_allocated_bytes != nullptr
                                 ? __sanitizer_get_current_allocated_bytes()
                                 : heap.uordblks + heap.hblkhd);
}

// The leak checker cannot see what piles up during a run and is freed at its end.
TEST_F(OnePlayer, ATableThatIsLeftGivesItsMemoryBack) {
  constexpr int VISITS = 8;
  // The test's own record of the traffic takes a tenth of this.
  constexpr double ALLOWED_PER_VISIT = 20'000;
  TestWindow window(*this, host.app);
  const int instanceID = host.Start(puzzle, {.size = {20, 15}, .showBox = true})->id;
  const auto visit = [&](int _times) {
    for (int i = 0; i < _times; ++i) {
      host.Resume(instanceID);
      window.Settle();
      host.Leave();
      window.Settle();
    }
    return BytesInUse();
  };

  const double warm = visit(2);
  const double perVisit = (visit(VISITS) - warm) / VISITS;
  EXPECT_LT(perVisit, ALLOWED_PER_VISIT);
}

}  // namespace
}  // namespace piecemeal
