#pragma once

#include <QObject>
#include <QString>

#include <QtQml/qqmlregistration.h>

#include "shell/gui_transition.h"
#include "shell/page_id.h"

namespace piecemeal {

class Navigator;

/// The banner for passing events. It goes away by itself, and a tap on it may lead to a page.
class Notification : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::GUITransition* transition READ Transition CONSTANT)
  Q_PROPERTY(QString text READ GetText NOTIFY changed)
  Q_PROPERTY(bool leadsSomewhere READ LeadsSomewhere NOTIFY changed)

 public:
  static constexpr double NOTIFICATION_DURATION = 5;

  Notification(Navigator& _navigator, Scheduler& _scheduler);

  /// `_text` is already translated. It replaces what is shown, and the stay begins anew.
  void ShowNotification(const QString& _text, PageId _destinationPage = PageId::None);
  Q_INVOKABLE void OnClick_Notification();

  GUITransition* Transition() { return &transition; }
  bool IsActive() const { return transition.IsActive(); }
  QString GetText() const { return text; }
  bool LeadsSomewhere() const { return destinationPage != PageId::None; }

 signals:
  void changed();

 private:
  Task RunNotification();

  Navigator& navigator;
  QString text;
  PageId destinationPage = PageId::None;
  GUITransition transition;
  TaskScope tasks;
};

}  // namespace piecemeal
