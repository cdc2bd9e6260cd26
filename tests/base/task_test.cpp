/*
 * Drives coroutine tasks by hand, one frame at a time, and checks when they resume, end, fail or
 * are stopped. The tasks append to a shared list of notes, whose order shows what ran and when.
 */
#include "base/task.h"

#include <stdexcept>

#include <gmock/gmock.h>

#include "support/log_capture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;

class Tasks : public testing::Test {
 protected:
  void RunFrames(int _count, double _seconds = 0.1) {
    for (int i = 0; i < _count; ++i) {
      // The clock moves before the scheduler steps, so waits are judged by the new frame's time.
      clock.Advance(_seconds);
      scheduler.Step();
    }
  }

  Task Note(std::string _name, Wait _wait) {
    notes.push_back(_name + " began");
    co_await std::move(_wait);
    notes.push_back(_name + " ended");
  }

  TaskOf<int> Twice(int _number) {
    co_await NextFrame();
    if (_number < 0) throw std::runtime_error("below zero");
    co_return 2 * _number;
  }

  Task NoteTwice(int _number) { notes.push_back(std::to_string(co_await Twice(_number))); }

  // The parameter lives in the coroutine's frame, so the pointer's use count tells whether that
  // frame still exists.
  Task Hold([[maybe_unused]] std::shared_ptr<int> _resource) { co_await Note("inner", Seconds(9)); }

  Task StopOwnScope() {
    tasks.StopAll();
    co_await Note("stopped", NextFrame());
  }

  Task Follow(TaskHandle _other) {
    co_await _other;
    notes.emplace_back("followed");
  }

  std::vector<std::string> notes;
  FrameClock clock;
  Scheduler scheduler{clock};
  // Declared last and so destroyed first, while the scheduler and the notes that its tasks use
  // still exist.
  TaskScope tasks{scheduler};
};

TEST_F(Tasks, TheFirstStepRunsAtOnceAndAWaitEndsOnItsFrame) {
  tasks.Start(Note("second", Seconds(1)));
  tasks.Start(Note("frame", NextFrame()));
  EXPECT_THAT(notes, ElementsAre("second began", "frame began"));
  scheduler.Step();
  EXPECT_EQ(notes.size(), 2U) << "a wait begun in this frame lasts until the next";
  // Nine frames make 0.9 seconds, so the one-second wait ends with the tenth.
  RunFrames(9);
  EXPECT_EQ(notes.back(), "frame ended");
  RunFrames(1);
  EXPECT_EQ(notes.back(), "second ended");
}

TEST_F(Tasks, AStallCountsInFullOnlyOnTheUnscaledClock) {
  tasks.Start(Note("game", Seconds(2)));
  tasks.Start(Note("unscaled", UnscaledSeconds(2)));
  // One frame of five seconds ends the unscaled wait of two, but not the game wait of two.
  RunFrames(1, 5.0);
  EXPECT_THAT(notes, ElementsAre("game began", "unscaled began", "unscaled ended"));
}

TEST_F(Tasks, ATaskWaitsForAResultOrForAnotherTask) {
  tasks.Start(Follow(tasks.Start(NoteTwice(21))));
  RunFrames(1);
  EXPECT_THAT(notes, ElementsAre("42", "followed"));
}

TEST_F(Tasks, ATaskEndsWithItsOwnerAndReleasesWhatItHolds) {
  auto resource = std::make_shared<int>();
  {
    TaskScope owner(scheduler);
    // Follow belongs to the outer scope. When its target is destroyed with the owner it resumes
    // and notes "followed", while "inner ended" is missing.
    tasks.Start(Follow(owner.Start(Hold(resource))));
    EXPECT_EQ(resource.use_count(), 2);
  }
  EXPECT_EQ(resource.use_count(), 1);
  RunFrames(100);
  EXPECT_THAT(notes, ElementsAre("inner began", "followed"));
}

TEST_F(Tasks, ATaskThatStopsItselfRunsOnlyToItsNextWait) {
  // StopAll is called from inside the task it stops. The code runs on to its next wait, so
  // "stopped began" is still noted.
  EXPECT_FALSE(tasks.Start(StopOwnScope()).Running());
  RunFrames(2);
  EXPECT_THAT(notes, ElementsAre("stopped began"));
}

TEST_F(Tasks, AFailureIsLoggedAndEndsOnlyItsOwnTask) {
  const LogCapture log;
  // The exception passes from Twice through the co_await into NoteTwice, which therefore notes
  // nothing.
  tasks.Start(NoteTwice(-1));
  tasks.Start(NoteTwice(1));
  RunFrames(1);
  EXPECT_THAT(notes, ElementsAre("2"));
  EXPECT_TRUE(log.Contains("below zero"));
}

}  // namespace
}  // namespace piecemeal
