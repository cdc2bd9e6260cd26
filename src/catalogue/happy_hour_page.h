#pragma once

#include <optional>

#include "shell/page.h"

namespace piecemeal {

/// Counts down to the happy hour and, while it lasts, leads to its puzzle: the newest open
/// instance.
class HappyHourPage : public Page {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  /// Empty unless the happy hour is still to come.
  Q_PROPERTY(QString statusText READ StatusText NOTIFY changed)
  Q_PROPERTY(bool startButtonShown READ StartButtonShown NOTIFY changed)

 public:
  static constexpr double UPDATE_PERIOD = 30;

  explicit HappyHourPage(Shell& _shell);

  void OnClick_Back() override;
  Q_INVOKABLE void OnClick_JoinOpenPuzzle();

  QString StatusText() const;
  bool StartButtonShown() const;

 signals:
  void changed();
  void joinRequested(int _instanceID);

 protected:
  void OnEnable() override;

 private:
  Task FindOpenPuzzle_Coroutine();
  Task UpdateStatus_Coroutine();

  std::optional<int> openPuzzleInstanceID;
  std::optional<double> prevUpdateTime;
};

}  // namespace piecemeal
