#pragma once

#include "base/task.h"
#include "shell/requestor.h"
#include "shell/shell.h"

namespace piecemeal {

/// Now and then, after a finished puzzle, asks whether the user enjoys the app, and offers to take
/// a review or a complaint.
class RatingPrompt : public RequestorListener {
 public:
  static constexpr int SECONDS_PER_DAY = 86400;
  static constexpr int DAYS_BEFORE_FIRST_RATING_REQUEST = 3;
  static constexpr int DAYS_BETWEEN_RATING_REQUESTS = 7;

  explicit RatingPrompt(Shell& _shell) : shell(_shell), tasks(_shell.scheduler) {}

  /// At start-up. On the first run it sets the clock going toward the first prompt.
  void Initialize();
  /// When a puzzle is finished.
  void AttemptRequestRatingAfterDelay();

  void RequestorResponse(int _task, int _data, RequestorButton _result) override;

 private:
  enum RequestorTasks { RATING_ENJOYING = 2, RATING_FEEDBACK, RATING_RATE };

  void AttemptRequestRating();
  void RequestRating();
  QString AboutThisApp(const QString& _term) const;

  Shell& shell;
  TaskScope tasks;
};

}  // namespace piecemeal
