/*
 * Keeps the contents of the info page as plain members that QML reads through properties. OnEnable
 * writes them together, and the shared changed signal makes the views read them again. The
 * thumbnail and the ranking are different: their pointers stay the same for the life of the page,
 * and their contents are replaced in place.
 */
#pragma once

#include "shell/box_thumbnail.h"
#include "shell/page.h"
#include "shell/row_model.h"

namespace piecemeal {

class PieceGrid;
struct PuzzleInstanceInfo;

/// One player's share of the connections.
class PlayerConnectionsEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString usernameText MEMBER usernameText CONSTANT)
  Q_PROPERTY(QString connectionsText MEMBER connectionsText CONSTANT)

 public:
  PlayerConnectionsEntry(QString _username, int _numConnectionsMade, int _totalConnections);

  QString usernameText;
  QString connectionsText;
  // The bare count behind connectionsText. It is no property; AddEntry compares it to find the
  // place of a new entry.
  int numConnectionsMade;
};

/// Describes the open puzzle, how far it has come and who did how much, as things stood when the
/// page was opened.
class InfoPage : public Page {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString titleText MEMBER titleText NOTIFY changed)
  Q_PROPERTY(QString shortDescText MEMBER shortDescText NOTIFY changed)
  Q_PROPERTY(QString descText MEMBER descText NOTIFY changed)
  Q_PROPERTY(QString statsText MEMBER statsText NOTIFY changed)
  Q_PROPERTY(QString progressText MEMBER progressText NOTIFY changed)
  Q_PROPERTY(double progress MEMBER progress NOTIFY changed)
  Q_PROPERTY(bool hasLink READ HasLink NOTIFY changed)
  Q_PROPERTY(bool showSubtitle MEMBER showSubtitle NOTIFY changed)
  Q_PROPERTY(piecemeal::BoxThumbnail* box READ Box CONSTANT)
  Q_PROPERTY(piecemeal::RowList* ranking READ Ranking CONSTANT)

 public:
  InfoPage(Shell& _shell, const PieceGrid& _grid);

  Q_INVOKABLE void OnClick_BuyCardboard();

  // Follows link_url, so it can change only with the puzzle that OnEnable last described.
  bool HasLink() const { return !link_url.isEmpty(); }
  BoxThumbnail* Box() { return &boxThumbnail; }
  RowModel<PlayerConnectionsEntry>* Ranking() { return &ranking; }

  QString titleText;
  QString shortDescText;
  QString descText;
  QString statsText;
  QString progressText;
  // A fraction, where progressText holds whole percent: 50 of 200 pieces is 0.25 here and 25%
  // there.
  double progress = 0;
  bool showSubtitle = false;

 signals:
  void changed();

 private:
  void OnEnable() override;
  QString Statistics(const PuzzleInstanceInfo& _instance) const;
  // Expects seconds of Unix time by the server's clock, not the local one.
  QString DateText(std::int64_t _serverTime) const;
  void AddEntry(int _userID, int _numConnectionsMade, int _totalConnections);

  // Borrowed, so the grid must outlive the page.
  const PieceGrid& grid;
  QString link_url;
  BoxThumbnail boxThumbnail;
  RowModel<PlayerConnectionsEntry> ranking;
};

}  // namespace piecemeal
