#pragma once

#include <QObject>

#include <QtQml/qqmlregistration.h>

#include "engine/table_hooks.h"
#include "shell/shell.h"

namespace piecemeal {

/// The mode in which a press draws a selection box, which the keys and the button share. It also
/// answers the table's other questions about the app around it.
class SelectMode : public QObject, public TableHost {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(bool on READ IsSelectModeOn NOTIFY changed)

 public:
  explicit SelectMode(const Shell& _shell) : shell(_shell) {}

  Q_INVOKABLE void OnClick_Select();
  bool IsSelectModeOn() const override { return selectModeOn; }
  void SetSelectMode(bool _selectModeOn) override;

  bool IsPuzzlePageShown() const override;
  int LocalUserID() const override;
  int MemberCount() const override;

 signals:
  void changed();

 private:
  const Shell& shell;
  bool selectModeOn = false;
};

}  // namespace piecemeal
