/*
 * Deals a fixed table of topics into one or two columns. A change of resolution picks the column
 * count, and `columnsChanged` then has the layout read both columns again through `Column`, which
 * builds its list afresh on each call.
 */
#include "shell/pages/help_page.h"

#include "shell/screen_layout.h"

namespace piecemeal {
namespace {

struct Topic {
  const char* icon;
  const char* title;
  const char* text;
};

/// In reading order, which in two columns runs across.
constexpr Topic TOPICS[] = {
    {"images", "Help Page/start", "Help Page/start_text"},
    {"people", "Help Page/together", "Help Page/together_text"},
    {"puzzle", "Help Page/pieces", "Help Page/pieces_text"},
    {"arrows-move", "Help Page/view", "Help Page/view_text"},
    {"arrow-clockwise", "Help Page/rotate", "Help Page/rotate_text"},
    {"magic", "Help Page/sort", "Help Page/sort_text"},
    {"bounding-box", "Help Page/select", "Help Page/select_text"},
    {"chat-dots", "Help Page/talk", "Help Page/talk_text"},
    {"person-check", "Help Page/account", "Help Page/account_text"},
    {"easel2", "Help Page/workshops", "Help Page/workshops_text"},
};

}  // namespace

HelpPage::HelpPage(Shell& _shell)
    : PageWithContacts(_shell, PageId::Help, QUrl("qrc:/Piecemeal/Shell/HelpView.qml")) {
  connect(&shell.screen, &ScreenLayout::resolutionChanged, this, &HelpPage::ResolutionChanged);
}

void HelpPage::ResolutionChanged() {
  const std::size_t wanted = shell.screen.IsNarrow() ? 1 : 2;
  // A resize that keeps the count emits nothing, so the layout does not rebuild its topics for it.
  if (std::exchange(columnCount, wanted) != wanted) emit columnsChanged();
}

QVariantList HelpPage::Column(std::size_t _column) const {
  QVariantList topics;
  for (std::size_t i = 0; i < std::size(TOPICS); ++i) {
    // With two columns, topics 0, 2 and 4 fall to column 0 and topics 1, 3 and 5 to column 1. With
    // one, every remainder is 0, so column 1 comes out empty.
    if (i % columnCount != _column) continue;
    const Topic& topic = TOPICS[i];
    topics << QVariantMap{{"icon", topic.icon}, {"title", topic.title}, {"text", topic.text}};
  }
  return topics;
}

}  // namespace piecemeal
