#pragma once

#include <QAbstractListModel>
#include <algorithm>
#include <memory>
#include <vector>

#include <QtQml/qqmlregistration.h>

namespace piecemeal {

/// A list of rows, each a QObject that the list owns. A delegate receives its row as
/// `required property RowClass entry`. Pages hold a `RowModel`, and expose it as this class.
class RowList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(int count READ Count NOTIFY countChanged)

 public:
  int Count() const { return static_cast<int>(rows.size()); }
  /// The row leaves the list now and is destroyed later, so it may ask for this itself.
  void RemoveAt(int _index);
  void Clear();

  int rowCount(const QModelIndex& _parent) const override;
  QVariant data(const QModelIndex& _index, int _role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 protected:
  void InsertRow(int _index, std::unique_ptr<QObject> _row);

  std::vector<QObject*> rows;
};

template <class Row>
class RowModel : public RowList {
 public:
  /// Both make the row from `_arguments`.
  template <class... Args>
  Row& Insert(int _index, Args&&... _arguments) {
    InsertRow(_index, std::make_unique<Row>(std::forward<Args>(_arguments)...));
    return (*this)[_index];
  }
  template <class... Args>
  Row& Append(Args&&... _arguments) {
    return Insert(Count(), std::forward<Args>(_arguments)...);
  }

  Row& operator[](int _index) const { return static_cast<Row&>(*rows[_index]); }

  /// A copy, so the list may change while it is gone through.
  std::vector<Row*> Rows() const {
    std::vector<Row*> typed;
    for (QObject* row : rows) typed.push_back(static_cast<Row*>(row));
    return typed;
  }

  /// The index of the first row that matches, or `Count()`: also the place for a sorted insert.
  template <class Predicate>
  int IndexOf(Predicate _matches) const {
    int index = 0;
    while (index < Count() && !_matches((*this)[index])) ++index;
    return index;
  }

  /// The first row that matches, or null.
  template <class Predicate>
  Row* Find(Predicate _matches) const {
    const int index = IndexOf(_matches);
    return index < Count() ? &(*this)[index] : nullptr;
  }

  /// Removes the first row that matches, and says whether there was one.
  template <class Predicate>
  bool RemoveFirst(Predicate _matches) {
    const int index = IndexOf(_matches);
    if (index == Count()) return false;
    RemoveAt(index);
    return true;
  }
};

}  // namespace piecemeal
