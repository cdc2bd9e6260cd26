#pragma once

#include <QObject>
#include <QString>

#include <QtQml/qqmlregistration.h>

#include "records/puzzle_info.h"
#include "shell/gui_transition.h"

namespace piecemeal {

class PuzzleTimer;
struct Shell;

/// What a finished puzzle offers: the panel with its form, the thanks for sending that, and the
/// buttons that stay once the panel is closed.
class FinishedPanel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::GUITransition* panel READ Panel CONSTANT)
  Q_PROPERTY(piecemeal::GUITransition* submitPanel READ SubmitPanel CONSTANT)
  Q_PROPERTY(piecemeal::GUITransition* buttons READ Buttons CONSTANT)
  Q_PROPERTY(bool hasLink READ HasLink NOTIFY Changed)
  Q_PROPERTY(bool showSubtitle READ ShowSubtitle NOTIFY Changed)

 public:
  FinishedPanel(Shell& _shell, const PuzzleTimer& _timer);

  /// Hides all three for a new table of that puzzle.
  void Reset(const PuzzleInfo& _puzzle);

  Q_INVOKABLE void OnClick_StartOver();
  Q_INVOKABLE void OnClick_BuyCardboard();
  Q_INVOKABLE void OnClick_ExitFinishedPanel();
  /// A form that shows its comment field needs a name.
  Q_INVOKABLE void OnClick_Send(const QString& _name, const QString& _email, const QString& _state,
                                const QString& _comment, bool _commentShown);
  Q_INVOKABLE void OnClick_CloseSubmitPanel();

  GUITransition* Panel() { return &finished_panel; }
  GUITransition* SubmitPanel() { return &submit_panel; }
  GUITransition* Buttons() { return &finished_buttons; }
  bool HasLink() const { return !FinishedLinkUrl().isEmpty(); }
  /// The featured artist's puzzles say a few words under their link.
  bool ShowSubtitle() const { return puzzle.IsByFeaturedArtist(); }

 signals:
  void Changed();
  /// The user has closed the panel.
  void Dismissed();

 private:
  QString FinishedLinkUrl() const;

  Shell& shell;
  const PuzzleTimer& timer;
  PuzzleInfo puzzle;
  GUITransition finished_panel;
  GUITransition submit_panel;
  GUITransition finished_buttons;
};

}  // namespace piecemeal
