/*
 * Fills the info page each time it is opened. OnEnable takes the texts from the puzzle's record
 * and the figures from the open instance and the piece grid, builds the statistics and the
 * ranking, and then emits changed once for all of it. The figures are not followed afterwards.
 * Pieces and connections are counted from the width and height of the instance, and AddEntry keeps
 * the ranking sorted while it is filled.
 */
#include "play/page/info_page.h"

#include "base/log.h"
#include "engine/piece_grid.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "records/registry.h"
#include "shell/app_settings.h"
#include "shell/language.h"
#include "shell/state/account.h"
#include "shell/state/current.h"
#include "shell/state/server_time.h"

namespace piecemeal {
namespace {

constexpr int HUNDRED = 100;

/// Halves go to the even neighbour.
QString Percent(int _part, int _whole) {
  // A whole of 0 is raised to 1 to avoid dividing by zero. 1 of 8 is 12.5 and gives 12, while 3 of
  // 8 is 37.5 and gives 38.
  return QString::number(std::lrint(static_cast<double>(_part) * HUNDRED / std::max(_whole, 1)));
}

int TotalPieces(const PuzzleInstanceInfo& _instance) { return _instance.width * _instance.height; }

/// The pairs of neighbouring pieces.
int TotalConnections(const PuzzleInstanceInfo& _instance) {
  // Each row has width - 1 pairs and each column height - 1, which adds up to this. A puzzle of 4
  // by 3 has 9 + 8 = 17, and 24 - 4 - 3 is 17 too. A single piece has 0.
  return 2 * TotalPieces(_instance) - _instance.width - _instance.height;
}

}  // namespace

PlayerConnectionsEntry::PlayerConnectionsEntry(QString _username, int _numConnectionsMade,
                                               int _totalConnections)
    : usernameText(std::move(_username)),
      connectionsText(QString::number(_numConnectionsMade) + " (" +
                      Percent(_numConnectionsMade, _totalConnections) + "%)"),
      numConnectionsMade(_numConnectionsMade) {}

InfoPage::InfoPage(Shell& _shell, const PieceGrid& _grid)
    : Page(_shell, PageId::Info, QUrl("qrc:/Piecemeal/Play/InfoView.qml")),
      grid(_grid),
      boxThumbnail(_shell) {}

void InfoPage::OnClick_BuyCardboard() { shell.platform.device.OpenUrl(link_url); }

void InfoPage::OnEnable() {
  const InstanceRef& instance = shell.current.puzzleInstance;
  const PuzzleRef puzzle = instance ? shell.registry.GetPuzzleInfo(instance->puzzle_id) : nullptr;
  // A puzzle is only looked up for an existing instance, so past this line both can be
  // dereferenced. On an early return the page keeps what it showed before and emits nothing.
  if (!puzzle) return;

  titleText = puzzle->GetTitle(shell.language);
  shortDescText = puzzle->GetShortDescription(shell.language);
  descText = puzzle->GetDescription(shell.language);
  link_url = puzzle->GetLink(shell.settings.artistUrl);
  showSubtitle = puzzle->IsByFeaturedArtist();
  Log::Info("Link URL: {}", link_url);
  statsText = Statistics(*instance);

  const int placed = grid.PiecesPlaced();
  const int total = std::max(TotalPieces(*instance), 1);
  boxThumbnail.Init(*puzzle);
  boxThumbnail.SetNumPieces(QString::number(total));
  progress = static_cast<double>(placed) / total;
  // Integer division rounds down, so 100% appears only once every piece is placed: 199 of 200
  // gives 99%. Statistics rounds to the nearest instead and gives 100 for the same count.
  progressText = QString::number(placed * HUNDRED / total) + '%';
  Log::Info("num_pieces_placed: {}, progress: {}", placed, progress);

  ranking.Clear();
  const std::map<int, int>& counts = instance->num_connections_made_by_member;
  for (const auto& [userID, count] : counts) AddEntry(userID, count, TotalConnections(*instance));
  // The local player is listed even without a connection, but must not be added twice.
  if (!counts.contains(shell.account.userID)) {
    AddEntry(shell.account.userID, 0, TotalConnections(*instance));
  }
  // The members are plain values that announce nothing themselves, so this has to come after the
  // last of them is set.
  emit changed();
}

QString InfoPage::Statistics(const PuzzleInstanceInfo& _instance) const {
  QString text;
  const auto addLine = [&](const QString& _term, const Substitutions& _values) {
    text += shell.Translate(_term, _values) + '\n';
  };

  addLine("Info Page/started", {{"date", DateText(_instance.creation_time)},
                                {"username", shell.registry.GetUsername(_instance.host)}});
  addLine("Info Page/pieces_placed",
          {{"pieces_placed", QString::number(grid.PiecesPlaced())},
           {"pieces_total", QString::number(TotalPieces(_instance))},
           {"percent", Percent(grid.PiecesPlaced(), TotalPieces(_instance))}});
  addLine("Info Page/connections_made",
          {{"connections_made", QString::number(_instance.num_connections_made)},
           {"connections_total", QString::number(TotalConnections(_instance))},
           {"percent", Percent(_instance.num_connections_made, TotalConnections(_instance))}});
  // A completion time below 1 counts as not completed, and the line is left out.
  if (_instance.completion_time >= 1) {
    // Fractions of a second are dropped. Hours do not wrap at a day: 90061 seconds become 25
    // hours, 1 minute and 1 second.
    const std::chrono::hh_mm_ss time(
        std::chrono::seconds(qRound64(std::trunc(_instance.time_elapsed))));
    addLine("Info Page/completed", {{"date", DateText(_instance.completion_time)},
                                    {"hours", QString::number(time.hours().count())},
                                    {"minutes", QString::number(time.minutes().count())},
                                    {"seconds", QString::number(time.seconds().count())}});
  }
  return text;
}

QString InfoPage::DateText(std::int64_t _serverTime) const {
  // Taking off the delta turns the server's time into that of the local clock before the date is
  // read from it.
  return shell.language.ShortDate(
      ServerTime::UnixTimeToDateTime(_serverTime - shell.serverTime.serverTimeDelta).date());
}

void InfoPage::AddEntry(int _userID, int _numConnectionsMade, int _totalConnections) {
  // Finds the first entry with no more connections and inserts ahead of it, so the highest count
  // leads and, among equals, the one added last comes first. Adding 5, 9 and 5 gives 9, then the
  // second 5, then the first.
  const int place = ranking.IndexOf([&](const PlayerConnectionsEntry& _entry) {
    return _entry.numConnectionsMade <= _numConnectionsMade;
  });
  ranking.Insert(place, shell.registry.GetUsername(_userID), _numConnectionsMade,
                 _totalConnections);
}

}  // namespace piecemeal
