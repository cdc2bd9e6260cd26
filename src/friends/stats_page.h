#pragma once

#include <optional>

#include "friends/leaderboard.h"
#include "shell/page.h"

namespace piecemeal {

/// The user's totals, the four leaderboards, and the choice of whether to appear on them.
class StatsPage : public Page {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString startDate READ StartDate NOTIFY changed)
  Q_PROPERTY(bool showStatsToggle MEMBER showStatsToggle NOTIFY changed)
  Q_PROPERTY(piecemeal::Leaderboard* connectionsMonthly READ ConnectionsMonthly CONSTANT)
  Q_PROPERTY(piecemeal::Leaderboard* connectionsAllTime READ ConnectionsAllTime CONSTANT)
  Q_PROPERTY(piecemeal::Leaderboard* completedMonthly READ CompletedMonthly CONSTANT)
  Q_PROPERTY(piecemeal::Leaderboard* completedAllTime READ CompletedAllTime CONSTANT)

 public:
  static constexpr double UPDATE_RANKS_INTERVAL = 120;

  explicit StatsPage(Shell& _shell);

  Q_INVOKABLE void OnValueChanged_ShowStats(bool _show);

  QString StartDate() const;
  Leaderboard* ConnectionsMonthly() { return &connectionsMonthly; }
  Leaderboard* ConnectionsAllTime() { return &connectionsAllTime; }
  Leaderboard* CompletedMonthly() { return &completedMonthly; }
  Leaderboard* CompletedAllTime() { return &completedAllTime; }

  bool showStatsToggle = false;

 signals:
  void changed();

 protected:
  void OnEnable() override;

 private:
  void Populate();
  void ShowRanks(const Json& _resultJSON);
  Task UpdateRanks_Coroutine();
  Task UpdateOwnFigures_Coroutine();
  Task SetShowStats_Coroutine(bool _show);

  Leaderboard connectionsMonthly;
  Leaderboard connectionsAllTime;
  Leaderboard completedMonthly;
  Leaderboard completedAllTime;
  std::optional<double> prevUpdateRanksTime;
  /// The account must learn of the server's change even when the page is left at once.
  TaskScope requests;
};

}  // namespace piecemeal
