#pragma once

#include "shell/requestor.h"
#include "shell/shell.h"

namespace piecemeal {

/// Asks a player who has long done nothing whether they are still there, and frees their seat when
/// no answer comes.
class IdleWatch : public RequestorListener {
 public:
  static constexpr double PERIOD_CONSIDERED_INACTIVE = 600;
  static constexpr double PERIOD_DISPLAY_INACTVITY_REQUEST = 60;

  explicit IdleWatch(Shell& _shell) : shell(_shell) {}

  /// Once a frame.
  void Update();

  void RequestorResponse(int _task, int _data, RequestorButton _result) override;

 private:
  enum RequestorTasks { INACTIVE_REQUEST };

  Shell& shell;
  double inactivityRequestTime = 0;
};

}  // namespace piecemeal
