/*
 * Walks the user through a fixed list of steps, one on screen at a time. Init shows the first, and
 * each accepted click starts a coroutine that hides the current step and shows the next. After the
 * last step it emits tutorialCompleted, whereas ExitPuzzle ends the tutorial without that signal.
 */
#include "play/page/tutorial.h"

#include "shell/news.h"
#include "shell/state/account.h"

namespace piecemeal {
namespace {

constexpr double SMALL_SCALE = 0.5;
constexpr double PAUSE_BETWEEN_STEPS = 0.2;

struct Step {
  const char* term;
  const char* icon;
};

// Shown in this order. StepCount is taken from the array, so a step can be added or removed here
// alone.
constexpr Step STEPS[] = {
    {"Tutorial/tutorial_move_mobile", "hand-index-thumb"},
    {"Tutorial/tutorial_zoom_mobile", "zoom-in"},
    {"Tutorial/tutorial_rotate_mobile", "arrow-clockwise"},
    {"Tutorial/tutorial_sort", "magic"},
    {"Tutorial/tutorial_invite", "people-fill"},
    {"Tutorial/tutorial_conclusion", "puzzle-fill"},
};

}  // namespace

Tutorial::Tutorial(Shell& _shell)
    : shell(_shell), transition(_shell.scheduler), tasks(_shell.scheduler) {}

void Tutorial::Init() {
  if (!shell.account.tutorial_completed) DisplayStep(0);
}

void Tutorial::ExitPuzzle() {
  // The coroutine must stop first, or it could wake after its pause and show the next step when
  // the puzzle has been left.
  advancing.Stop();
  transition.SetActive(false);
}

void Tutorial::OnClick_Advance() {
  // Clicks during the change are ignored, so a double click cannot skip a step.
  if (transition.IsActive() && !advancing.Running()) advancing = tasks.Start(Advance_Coroutine());
}

int Tutorial::StepCount() { return std::size(STEPS); }

QString Tutorial::Term() const { return STEPS[curStep].term; }

QString Tutorial::Icon() const { return STEPS[curStep].icon; }

void Tutorial::DisplayStep(int _step) {
  curStep = _step;
  emit stepChanged();
  transition.StartTransition(0, 1, SMALL_SCALE, 1, false, 0, GUITransition::SAME_DURATION,
                             GUITransition::Type::Smooth);
}

Task Tutorial::Advance_Coroutine() {
  transition.StartTransition(1, 0, 1, SMALL_SCALE, false, 0, GUITransition::SAME_DURATION,
                             GUITransition::Type::Smooth);
  co_await Seconds(PAUSE_BETWEEN_STEPS);
  // With six steps, step 4 leads to step 5, and step 5 ends the tutorial.
  if (curStep + 1 < StepCount()) {
    DisplayStep(curStep + 1);
  } else {
    transition.SetActive(false);
    emit shell.news.tutorialCompleted();
  }
}

}  // namespace piecemeal
