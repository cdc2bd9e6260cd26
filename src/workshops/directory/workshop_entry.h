#pragma once

#include <QObject>

#include <QtQml/qqmlregistration.h>

#include "records/workshop_info.h"

namespace piecemeal {

struct Shell;

/// One row of the directory.
class WorkshopEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString titleText MEMBER titleText NOTIFY changed)
  Q_PROPERTY(QString infoText MEMBER infoText NOTIFY changed)

 public:
  WorkshopEntry(Shell& _shell, const WorkshopRecord& _workshopRecord);

  /// Takes the texts from the record.
  void Init(const WorkshopRecord& _workshopRecord);
  Q_INVOKABLE void OnClick_Enter() { emit enterClicked(workshopID); }

  const int workshopID;
  QString titleText;
  /// Who created it, and when.
  QString infoText;

 signals:
  void changed();
  void enterClicked(int _workshopID);

 private:
  Shell& shell;
};

}  // namespace piecemeal
