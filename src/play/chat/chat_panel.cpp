/*
 * Sends what the user types, logs the messages that arrive, and looks after the panel's height and
 * the flashing of the chat buttons. Sending leaves the log alone; a line is added only when
 * ChatMessageEventReceived gets an event. SetMessageWaiting alone starts and stops the flashing.
 * Its signals also tell the views about a changed log or chatActive, so such changes must be made
 * before it is called. Layout fits the height again when the page or the window changes.
 */
#include "play/chat/chat_panel.h"

#include <QTextBoundaryFinder>

#include "base/json_writer.h"
#include "base/log.h"
#include "link/handle_input_events.h"
#include "link/network.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "records/registry.h"
#include "shell/navigator.h"
#include "shell/requestor.h"
#include "shell/screen_layout.h"
#include "shell/state/account.h"
#include "shell/state/current.h"
#include "shell/state/user_flags.h"

namespace piecemeal {
namespace {

// In canvas units.
constexpr double TOP_AT_TABLE = 40;
constexpr double TOP_IN_LOBBY = 80;
// Only a starting value: the first Layout on a page with a chat fits it to the window.
constexpr double FIRST_HEIGHT = 200;
constexpr double MIN_HEIGHT = 92;
constexpr double MAX_SHARE_OF_ROOM = 0.9;

constexpr double FLASH_RADIANS_PER_SECOND = 4;

/// Cuts between characters: never inside a surrogate pair, an emoji or a letter with its accents.
QString Shorten(const QString& _text, int _length) {
  if (_text.size() <= _length) return _text;
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, _text);
  // Starting one past the limit lets a boundary exactly at the limit count. With a limit of 500,
  // plain letters are cut to 500 units, but an emoji at indices 499 and 500 is dropped whole and
  // 499 units remain.
  characters.setPosition(_length + 1);
  return _text.left(characters.toPreviousBoundary());
}

}  // namespace

QString ChatLine::Markup() const {
  // One call with all three values fills the places in a single pass, so a %3 typed into a name is
  // left as it is.
  return QString("<font color='%1'><b>%2:</b></font> %3")
      .arg(own ? "#D9C7B0" : "#FFB066", username.toHtmlEscaped(), message.toHtmlEscaped());
}

ChatPanel::ChatPanel(Shell& _shell)
    : shell(_shell), height(FIRST_HEIGHT), flasher(_shell.scheduler) {
  shell.events.On("chat_message", this, &ChatPanel::ChatMessageEventReceived);
  connect(&shell.navigator, &Navigator::pageChanged, this, &ChatPanel::Layout);
  connect(&shell.screen, &ScreenLayout::resolutionChanged, this, &ChatPanel::Layout);
}

void ChatPanel::OnClick_Chat() {
  chatActive = !chatActive;
  SetMessageWaiting(false);
}

bool ChatPanel::OnClick_Send(const QString& _text) {
  if (!shell.network.SocketReady()) {
    shell.requestor.ShowTerm("Messages/cant_connect_please_check");
    return false;
  }
  const QString message = Shorten(_text, MAX_MESSAGE_LENGTH);
  // Nothing to send still counts as dealt with, so the result is true.
  if (message.isEmpty()) return true;

  const std::string event = JsonWriter("chat_message")
                                .Text("message", message)
                                .Int("sender_user_id", shell.account.userID)
                                .Finish();
  const Current& current = shell.current;
  if (current.workshop) {
    shell.network.SendToGroup(current.workshop->id, event, {.must_be_member = true});
  } else if (current.puzzleInstance) {
    shell.network.SendToGame(current.puzzleInstance->id, event, {.must_be_member = true});
  }
  return true;
}

void ChatPanel::ChatMessageEventReceived(const Json& _eventNode) {
  const int sender = _eventNode["sender_user_id"].Int();
  if (shell.userFlags.UserIsLocalMuted(sender)) return;
  emit messageArriving();
  // The limit is applied again here, so the log keeps to it whatever length the event carries.
  lines.Append(shell.registry.GetUsername(sender),
               Shorten(_eventNode["message"].Text(), MAX_MESSAGE_LENGTH),
               sender == shell.account.userID);
  SetMessageWaiting(!chatActive);
}

void ChatPanel::ClearLog() {
  lines.Clear();
  SetMessageWaiting(false);
}

QString ChatPanel::ChatLog() const {
  QStringList texts;
  for (const ChatLine* line : lines.Rows()) texts.append(line->Text());
  return texts.join('\n');
}

void ChatPanel::CopyLogToClipboard() {
  shell.platform.device.CopyToClipboard(ChatLog());
  shell.requestor.ShowTerm("Messages/chat_copied_to_clipboard");
}

bool ChatPanel::Available() const {
  const PageId page = shell.navigator.CurrentPage();
  return page == PageId::Puzzle || page == PageId::Workshop;
}

double ChatPanel::Top() const {
  return shell.navigator.CurrentPage() == PageId::Workshop ? TOP_IN_LOBBY : TOP_AT_TABLE;
}

double ChatPanel::MaxHeight() const {
  // A window 1080 high at a scale factor of 2 has 540 canvas units, so at the table the limit is
  // (540 - 40) * 0.9 = 450.
  return (shell.screen.Height() / shell.screen.ScaleFactor() - Top()) * MAX_SHARE_OF_ROOM;
}

void ChatPanel::Layout() {
  if (Available()) {
    // The fitted value replaces height, so a panel shrunk by a small window stays small when the
    // window grows again.
    Resize(height);
  } else {
    emit layoutChanged();
  }
}

void ChatPanel::BeginResize(QPointF _position) {
  Log::Info("previousPointerPosition: ({}, {})", _position.x(), _position.y());
}

void ChatPanel::Resize(double _height) {
  // The minimum is applied last, so it wins when the window is too low for even 92 units.
  height = std::max(MIN_HEIGHT, std::min(_height, MaxHeight()));
  emit layoutChanged();
}

QColor ChatPanel::ButtonOnColor() { return QColor::fromRgbF(0.243F, 0.325F, 0.62F); }

double ChatPanel::Highlight() const {
  // The absolute value keeps the result between 0 and 1 and gives a peak every pi / 4, about 0.79
  // seconds.
  if (messageWaiting) return std::abs(std::sin(FLASH_RADIANS_PER_SECOND * shell.clock.Time()));
  return chatActive ? 1 : 0;
}

void ChatPanel::SetMessageWaiting(bool _waiting) {
  messageWaiting = _waiting;
  // Stopping first keeps a second message from starting another loop beside the running one.
  flasher.StopAll();
  if (messageWaiting) flasher.Start(FlashButtons());
  emit changed();
  emit highlightChanged();
}

// Runs until flasher stops it. Highlight works out the brightness from the clock, so the loop only
// has to make the views read it again each frame.
Task ChatPanel::FlashButtons() {
  while (true) {
    co_await NextFrame();
    if (Available()) emit highlightChanged();
  }
}

}  // namespace piecemeal
