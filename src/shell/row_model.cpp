/*
 * Changes `rows` only between the model's matching begin and end calls, so that attached views
 * stay in step with it. Removed rows go through deleteLater, which lets a row finish the handler
 * that asked for its removal.
 */
#include "shell/row_model.h"

namespace piecemeal {

namespace {

constexpr int ENTRY_ROLE = Qt::UserRole;

}  // namespace

void RowList::InsertRow(int _index, std::unique_ptr<QObject> _row) {
  // The list becomes the owner here, so release() below can leave a plain pointer in `rows`.
  _row->setParent(this);
  beginInsertRows({}, _index, _index);
  rows.insert(rows.begin() + _index, _row.release());
  endInsertRows();
  emit countChanged();
}

void RowList::RemoveAt(int _index) {
  beginRemoveRows({}, _index, _index);
  QObject* row = rows[_index];
  rows.erase(rows.begin() + _index);
  endRemoveRows();
  // Only now, so that the row's delegate goes first and never finds it missing.
  row->deleteLater();
  emit countChanged();
}

void RowList::Clear() {
  if (rows.empty()) return;
  beginResetModel();
  // Emptied before the reset ends: views then read a count of 0.
  const std::vector<QObject*> removed = std::exchange(rows, {});
  endResetModel();
  for (QObject* row : removed) row->deleteLater();
  emit countChanged();
}

int RowList::rowCount(const QModelIndex& _parent) const { return _parent.isValid() ? 0 : Count(); }

QVariant RowList::data(const QModelIndex& _index, int _role) const {
  if (_role != ENTRY_ROLE || !_index.isValid() || _index.row() >= Count()) return {};
  return QVariant::fromValue(rows[_index.row()]);
}

QHash<int, QByteArray> RowList::roleNames() const { return {{ENTRY_ROLE, "entry"}}; }

}  // namespace piecemeal
