#pragma once

#include <QObject>
#include <QString>
#include <source_location>

#include <QtQml/qqmlregistration.h>

#include "shell/gui_transition.h"

namespace piecemeal {

class Translator;

enum class RequestorButton { LeftButton, RightButton, CloseButton };

/// Is told how a dialog was answered. Each listener numbers its own tasks.
class RequestorListener {
 public:
  virtual ~RequestorListener() = default;

  virtual void RequestorResponse(int _task, int _data, RequestorButton _result) = 0;
};

/// The one modal dialog. It never blocks its caller, and takes texts that are already translated.
class Requestor : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::GUITransition* transition READ Transition CONSTANT)
  Q_PROPERTY(bool open READ IsOpen NOTIFY changed)
  Q_PROPERTY(QString text READ Text NOTIFY changed)
  Q_PROPERTY(QString leftText READ LeftText NOTIFY changed)
  Q_PROPERTY(QString rightText READ RightText NOTIFY changed)
  Q_PROPERTY(bool alignLeft READ AlignLeft NOTIFY changed)
  Q_PROPERTY(bool closeButton READ HasCloseButton NOTIFY changed)
  Q_PROPERTY(int panelWidth READ PanelWidth NOTIFY changed)
  Q_PROPERTY(QString details READ Details NOTIFY changed)
  Q_PROPERTY(bool detailsShown READ DetailsShown NOTIFY changed)

 public:
  using Caller = std::source_location;

  static constexpr int FLAG_ALIGN_LEFT = 1;
  static constexpr int FLAG_CLOSE_BUTTON = 2;

  Requestor(const Translator& _translator, Scheduler& _scheduler);

  /// Replaces any open dialog, whose listener is then never called. `_listener` may be null, and an
  /// empty right text gives a single button.
  void Activate(int _task, int _data, RequestorListener* _listener, const QString& _text,
                const QString& _left_button_text, const QString& _right_button_text = {},
                int _flags = 0, Caller _caller = Caller::current());
  /// A text and an OK button.
  void ShowMessage(const QString& _text, Caller _caller = Caller::current());
  /// The same for a term without placeholders.
  void ShowTerm(const QString& _term, Caller _caller = Caller::current());
  /// A question, with Yes on the left and No on the right.
  void Confirm(int _task, int _data, RequestorListener* _listener, const QString& _text,
               Caller _caller = Caller::current());
  /// Closes it without an answer.
  void Deactivate() { Close(); }

  /// From `Activate` until the closing fade has ended.
  bool IsActive() const { return transition.IsActive(); }
  /// From `Activate` until it is answered or closed.
  bool IsOpen() const { return open; }
  /// The dialog that is open is this listener's question for this task.
  bool IsAsking(const RequestorListener* _listener, int _task) const {
    return open && listener == _listener && task == _task;
  }

  Q_INVOKABLE void LeftButtonPressed() { Answer(RequestorButton::LeftButton); }
  Q_INVOKABLE void RightButtonPressed() { Answer(RequestorButton::RightButton); }
  Q_INVOKABLE void CloseButtonPressed() { Answer(RequestorButton::CloseButton); }
  Q_INVOKABLE void DetailsButtonPressed();

  GUITransition* Transition() { return &transition; }
  QString Text() const { return text; }
  QString LeftText() const { return leftText; }
  QString RightText() const { return rightText; }
  bool AlignLeft() const { return (flags & FLAG_ALIGN_LEFT) != 0; }
  bool HasCloseButton() const { return (flags & FLAG_CLOSE_BUTTON) != 0; }
  int PanelWidth() const;
  /// Which code opened the dialog. It names places and never holds a value.
  QString Details() const { return details; }
  bool DetailsShown() const { return detailsShown; }

 signals:
  void changed();

 private:
  void Answer(RequestorButton _button);
  void Close();

  const Translator& translator;
  int task = 0;
  int data = 0;
  RequestorListener* listener = nullptr;
  QString text;
  QString leftText;
  QString rightText;
  int flags = 0;
  QString details;
  bool detailsShown = false;
  bool open = false;
  GUITransition transition;
};

}  // namespace piecemeal
