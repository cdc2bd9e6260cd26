#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>

#include <QtQml/qqmlregistration.h>

#include "base/task.h"
#include "shell/row_model.h"
#include "shell/shell.h"

namespace piecemeal {

class Json;

/// One message of the chat.
class ChatLine : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString text READ Text CONSTANT)
  Q_PROPERTY(QString markup READ Markup CONSTANT)

 public:
  ChatLine(QString _username, QString _message, bool _own)
      : username(std::move(_username)), message(std::move(_message)), own(_own) {}

  QString Text() const { return username + ": " + message; }
  /// Styled text in which only the name stands out, whatever the name and the message hold.
  QString Markup() const;

 private:
  QString username;
  QString message;
  bool own;
};

/// The text chat of the open puzzle or, inside a workshop, of the whole workshop. One log serves
/// both pages; each shows it with a `ChatView` and a `ChatButton`.
class ChatPanel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::RowList* lines READ Lines CONSTANT)
  Q_PROPERTY(bool chatActive READ ChatActive NOTIFY changed)
  Q_PROPERTY(bool messageWaiting READ MessageWaiting NOTIFY changed)
  Q_PROPERTY(bool available READ Available NOTIFY layoutChanged)
  Q_PROPERTY(double top READ Top NOTIFY layoutChanged)
  Q_PROPERTY(double height READ Height NOTIFY layoutChanged)
  Q_PROPERTY(QColor buttonOnColor READ ButtonOnColor CONSTANT)
  Q_PROPERTY(double highlight READ Highlight NOTIFY highlightChanged)

 public:
  /// In 16-bit units.
  static constexpr int MAX_MESSAGE_LENGTH = 500;

  explicit ChatPanel(Shell& _shell);

  /// Opens or closes the chat.
  Q_INVOKABLE void OnClick_Chat();
  /// Says whether the text has been dealt with; if not, it stays in the field. It shows in the log
  /// only when the server sends it back.
  Q_INVOKABLE bool OnClick_Send(const QString& _text);
  /// When the resize bar is pressed, at that point of the panel.
  Q_INVOKABLE void BeginResize(QPointF _position);
  /// In canvas units, and within what the window has room for.
  Q_INVOKABLE void Resize(double _height);
  Q_INVOKABLE void CopyLogToClipboard();
  void ClearLog();

  bool HasText() const { return lines.Count() > 0; }
  QString ChatLog() const;

  RowList* Lines() { return &lines; }
  bool ChatActive() const { return chatActive; }
  bool MessageWaiting() const { return messageWaiting; }
  /// Whether the current page is one with a chat.
  bool Available() const;
  double Top() const;
  double Height() const { return height; }
  static QColor ButtonOnColor();
  /// How far the chat buttons have taken on that colour, from 0 to 1.
  double Highlight() const;

 signals:
  /// Just before the log grows, while a view can still tell whether it shows the end.
  void messageArriving();
  void changed();
  void layoutChanged();
  void highlightChanged();

 private:
  void ChatMessageEventReceived(const Json& _eventNode);
  void Layout();
  double MaxHeight() const;
  void SetMessageWaiting(bool _waiting);
  Task FlashButtons();

  Shell& shell;
  RowModel<ChatLine> lines;
  bool chatActive = false;
  bool messageWaiting = false;
  double height;
  TaskScope flasher;
};

}  // namespace piecemeal
