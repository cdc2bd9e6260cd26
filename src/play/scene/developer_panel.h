#pragma once

#include <QObject>

#include <QtQml/qqmlregistration.h>
#include <glm/vec2.hpp>

#include "shell/gui_transition.h"
#include "shell/shell.h"

namespace piecemeal {

class QorJigsaw;

/// Switches for trying the table out, for administrators only. Other players hear nothing of them.
class DeveloperPanel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::GUITransition* adminPanel READ AdminPanel CONSTANT)
  Q_PROPERTY(int longestSide READ LongestSide NOTIFY changed)
  Q_PROPERTY(bool allowRotate READ AllowRotate NOTIFY changed)
  Q_PROPERTY(bool allowSort READ AllowSort NOTIFY changed)
  Q_PROPERTY(bool showFramerate MEMBER showFramerate NOTIFY changed)
  Q_PROPERTY(QString framerateText READ FramerateText NOTIFY framerateTextChanged)

 public:
  static constexpr int MIN_SIDE = 2;
  /// As fine as the finest grid that can be started.
  static constexpr int MAX_SIDE = 80;

  DeveloperPanel(const Shell& _shell, QorJigsaw& _jigsaw);

  Q_INVOKABLE void OpenAdminPanel();
  Q_INVOKABLE void CloseAdminPanel() { adminPanel.FadeOut(); }
  Q_INVOKABLE void OnChange_AllowSort(bool _on);
  Q_INVOKABLE void OnChange_AllowRotate(bool _on);
  Q_INVOKABLE void OnChange_ShowFramerate(bool _on);
  Q_INVOKABLE static bool IsValidSide(const QString& _side);
  Q_INVOKABLE void OnClick_Restart(const QString& _side);

  /// Once a frame.
  void Update();

  GUITransition* AdminPanel() { return &adminPanel; }
  int LongestSide() const;
  bool AllowRotate() const;
  bool AllowSort() const;
  const QString& FramerateText() const { return framerateText; }

 signals:
  /// The table is to be built again from the same picture, for this player alone.
  void restartRequested(glm::ivec2 _size);
  void changed();
  void framerateTextChanged();

 private:
  const Shell& shell;
  QorJigsaw& jigsaw;
  bool showFramerate = false;
  QString framerateText;
  GUITransition adminPanel;
};

}  // namespace piecemeal
