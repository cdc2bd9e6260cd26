#include <atomic>
#include <cstdint>
#include <memory>

#include <malloc.h>

#include "play/players.h"
#include "support/window/test_window.h"

// The address sanitizer has a heap of its own that knows which thread made each block, and these
// functions only exist along with it. It calls the two hooks on every allocation and release.
// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" __attribute__((weak)) std::size_t __sanitizer_get_allocated_size(const volatile void*);
extern "C" __attribute__((weak)) std::size_t __asan_get_alloc_stack(void*, void**, std::size_t,
                                                                    int*);
extern "C" void __sanitizer_malloc_hook(const volatile void* _block, std::size_t _size);
extern "C" void __sanitizer_free_hook(const volatile void* _block);
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)

namespace piecemeal {
namespace {

/// Counts the bytes that the app's thread has allocated and not yet given back, wherever they are
/// freed; the app does all its work on that thread. The server shares the process, and its store
/// keeps every read connection to the database that it opens, one more whenever reads happen to
/// overlap: on a busy machine that adds some 160 kB to the whole heap at any moment, visits or not.
class AppHeap {
 public:
  AppHeap() {
    const auto probe = std::make_unique<char>();
    appThread = MadeBy(probe.get());
    onAppThread = true;
  }
  ~AppHeap() {
    onAppThread = false;
    appThread = -1;
  }
  AppHeap(const AppHeap&) = delete;
  AppHeap& operator=(const AppHeap&) = delete;

  /// Without the sanitizer's heap the whole process is all there is to count.
  static double BytesInUse() {
    if (__asan_get_alloc_stack == nullptr) {
      const struct mallinfo2 heap = mallinfo2();
      return static_cast<double>(heap.uordblks + heap.hblkhd);
    }
    return static_cast<double>(bytes.load());
  }

  static void Allocated(std::size_t _size) {
    if (onAppThread) bytes += static_cast<std::int64_t>(_size);
  }

  static void Freeing(const volatile void* _block) {
    if (appThread >= 0 && MadeBy(_block) == appThread) {
      bytes -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(_block));
    }
  }

 private:
  /// The sanitizer's number of the thread that allocated the block.
  static int MadeBy(const volatile void* _block) {
    int thread = -1;
    __asan_get_alloc_stack(const_cast<void*>(_block), nullptr, 0, &thread);
    return thread;
  }

  // Other threads free blocks while the count starts and ends, so it outlives every instance.
  static inline std::atomic<int> appThread = -1;
  static inline std::atomic<std::int64_t> bytes = 0;
  static inline thread_local bool onAppThread = false;
};

}  // namespace
}  // namespace piecemeal

extern "C" void __sanitizer_malloc_hook(const volatile void* /*_block*/, std::size_t _size) {
  piecemeal::AppHeap::Allocated(_size);
}

extern "C" void __sanitizer_free_hook(const volatile void* _block) {
  piecemeal::AppHeap::Freeing(_block);
}

namespace piecemeal {
namespace {

// The leak checker cannot see what piles up during a run and is freed at its end.
TEST_F(OnePlayer, ATableThatIsLeftGivesItsMemoryBack) {
  constexpr int VISITS = 8;
  // The test's own record of the traffic takes a thirtieth of this.
  constexpr double ALLOWED_PER_VISIT = 20'000;
  const AppHeap heap;
  TestWindow window(*this, host.app);
  const int instanceID = host.Start(puzzle, {.size = {20, 15}, .showBox = true})->id;
  const auto visit = [&](int _times) {
    for (int i = 0; i < _times; ++i) {
      host.Resume(instanceID);
      window.Settle();
      host.Leave();
      window.Settle();
    }
    return AppHeap::BytesInUse();
  };

  const double warm = visit(2);
  const double perVisit = (visit(VISITS) - warm) / VISITS;
  EXPECT_LT(perVisit, ALLOWED_PER_VISIT);
}

}  // namespace
}  // namespace piecemeal
