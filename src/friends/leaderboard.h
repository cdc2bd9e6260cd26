#pragma once

#include <QObject>
#include <QString>

#include <QtQml/qqmlregistration.h>

#include "base/json.h"
#include "shell/row_model.h"

namespace piecemeal {

/// One place on a leaderboard.
class RankEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(int rank MEMBER rank CONSTANT)
  Q_PROPERTY(QString username MEMBER username CONSTANT)
  Q_PROPERTY(int userID MEMBER userID CONSTANT)
  Q_PROPERTY(int value MEMBER value CONSTANT)

 public:
  RankEntry(int _index, const Json& _element)
      : rank(_index + 1),
        username(_element["name"].Text()),
        userID(_element["id"].Int()),
        value(_element["val"].Int()) {}

  int rank;
  QString username;
  int userID;
  int value;
};

/// The top of a ranking, which grows on request.
class Leaderboard : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::RowList* content READ Rows CONSTANT)
  Q_PROPERTY(bool hasMore READ HasMore NOTIFY changed)
  Q_PROPERTY(bool knownEmpty READ IsKnownEmpty NOTIFY changed)

 public:
  static constexpr int INITIAL_LIST_SIZE = 10;
  static constexpr int LIST_INCREASE_AMOUNT = 20;

  /// Before a fetch. The more button keeps its state, and acts on the old ranking until the new one
  /// is shown.
  void ClearRows();
  /// Takes `_ranks`, an array in rank order, and shows its top. Anything else, such as the lack of
  /// a ranking in a new file, adds no rows and leaves the more button as it was.
  void Show(const Json& _ranks);
  Q_INVOKABLE void OnClick_ShowMore() { FillRanksList(); }

  RowModel<RankEntry>* Rows() { return &content; }
  bool HasMore() const { return hasMore; }
  /// The ranking has come, and has nobody in it.
  bool IsKnownEmpty() const { return ranks.IsArray() && ranks.Count() == 0; }

 signals:
  void changed();

 private:
  void FillRanksList();

  Json ranks;
  RowModel<RankEntry> content;
  bool hasMore = false;
};

}  // namespace piecemeal
