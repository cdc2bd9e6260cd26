#pragma once

#include <QObject>
#include <QVariantList>
#include <map>
#include <vector>

#include <QtQml/qqmlregistration.h>

#include "base/task.h"
#include "shell/page.h"

namespace piecemeal {

class News;

/// Shows one page at a time, fades between them, and remembers the way back.
class Navigator : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::page_id::PageId page READ CurrentPage NOTIFY pageChanged)
  Q_PROPERTY(QVariantList pages READ Pages CONSTANT)
  Q_PROPERTY(QVariantList overlays MEMBER overlays CONSTANT)

 public:
  static constexpr double FADE_DURATION = 0.4;
  /// By now the fade is over, and what the new page covers can be switched off.
  static constexpr double SETTLE_DELAY = 0.5;

  Navigator(News& _news, Scheduler& _scheduler);

  // Layers are added while the app is being put together, and stay for good.
  void AddPage(Page& _page);
  /// Above the pages, in the order of adding, and beneath the dialog and the banner.
  void AddOverlay(Layer& _layer) { overlays << QVariant::fromValue(&_layer); }

  /// A page that is already in the stack cuts the stack back to it. `_back` chooses the fade.
  void NavigateToPage(PageId _page, bool _back = false);
  void NavigateBack();
  void NavigateHome(bool _back = false) { NavigateToPage(PageId::Home, _back); }
  void OpenStartPage(int _puzzleID);

  PageId CurrentPage() const { return page; }
  const std::vector<PageId>& NavigationStack() const { return navigationStack; }
  /// A puzzle counts as open while its page is in the stack.
  bool PageIsInNavigationStack(PageId _page) const;
  /// Null for a page that this app does not have.
  Page* GetPageObject(PageId _page) const;
  /// False while a page covers the table, which then need not be drawn.
  bool TableVisible() const { return tableVisible; }

 signals:
  /// At the end of every navigation.
  void pageChanged();
  /// After `pageChanged`, for each page that the navigation cut out of the stack, newest first.
  void pageCutOut(piecemeal::page_id::PageId _page);

 private:
  QVariantList Pages() const;
  std::vector<PageId> UpdateStack(PageId _page);
  void ShowGoingBack(PageId _page);
  void ShowGoingForward(PageId _page);
  void Show(PageId _page);
  void Hide(PageId _page);
  void DeactivateAllPages(PageId _except);
  void BringToFront(PageId _page);
  void Fade(PageId _page, bool _in);
  Task Transition(Page* _page, bool _in);
  /// Runs `SETTLE_DELAY` after each navigation, and switches off what the new page covers.
  void SettleAfterFade(PageId _left, PageId _shown);

  News& news;
  std::map<PageId, Page*> pageObjects;
  QVariantList overlays;

  PageId page = PageId::None;
  std::vector<PageId> navigationStack;
  bool tableVisible = false;
  int frontZ = 0;
  std::map<PageId, TaskHandle> fades;
  TaskScope tasks;
};

}  // namespace piecemeal
