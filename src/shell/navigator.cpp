#include "shell/navigator.h"

#include <QMetaEnum>
#include <algorithm>
#include <cmath>
#include <ranges>

#include "base/log.h"
#include "shell/news.h"

namespace piecemeal {

namespace {

const char* NameOf(PageId _page) {
  const char* name = QMetaEnum::fromType<PageId>().valueToKey(static_cast<int>(_page));
  return name ? name : "?";
}

bool ShowsTable(PageId _page) { return _page == PageId::Puzzle || _page == PageId::Friends; }

}  // namespace

Navigator::Navigator(News& _news, Scheduler& _scheduler) : news(_news), tasks(_scheduler) {}

void Navigator::AddPage(Page& _page) { pageObjects[_page.Id()] = &_page; }

QVariantList Navigator::Pages() const {
  QVariantList pages;
  for (const auto& [id, object] : pageObjects) pages << QVariant::fromValue(object);
  return pages;
}

Page* Navigator::GetPageObject(PageId _page) const {
  const auto found = pageObjects.find(_page);
  return found == pageObjects.end() ? nullptr : found->second;
}

bool Navigator::PageIsInNavigationStack(PageId _page) const {
  return std::ranges::find(navigationStack, _page) != navigationStack.end();
}

void Navigator::NavigateToPage(PageId _page, bool _back) {
  if (_page == page) return;
  const PageId prevPage = page;
  const std::vector<PageId> cutOut = UpdateStack(_page);
  Log::Info("NavigateToPage() old: {}, new: {}, _back: {}", NameOf(page), NameOf(_page),
            _back ? "True" : "False");

  if (ShowsTable(_page)) tableVisible = true;
  // Were the page being backed out of to count, two pages would send each other back for ever.
  if (Page* object = GetPageObject(_page); object && !_back) object->OpenedFrom(page);
  if (_back) {
    ShowGoingBack(_page);
  } else {
    ShowGoingForward(_page);
  }
  page = _page;
  tasks.After(SETTLE_DELAY, [this, prevPage, _page] { SettleAfterFade(prevPage, _page); });

  emit pageChanged();
  for (const PageId gone : cutOut) emit pageCutOut(gone);
}

void Navigator::NavigateBack() {
  if (!navigationStack.empty()) navigationStack.pop_back();
  if (page == PageId::Puzzle) {
    emit news.exitPuzzleRequested();
  } else if (navigationStack.empty()) {
    NavigateHome(false);
  } else {
    NavigateToPage(navigationStack.back(), true);
  }
}

void Navigator::OpenStartPage(int _puzzleID) {
  Log::Info("OpenStartPage() for puzzle ID {}", _puzzleID);
  NavigateToPage(PageId::Start, false);
  emit news.startPageOpened(_puzzleID);
}

std::vector<PageId> Navigator::UpdateStack(PageId _page) {
  // Going back from Home empties the stack, and then nothing could be cut back to Home again.
  if (navigationStack.empty() && page == PageId::Home) {
    navigationStack.push_back(page);
  }
  std::vector<PageId> cutOut;
  if (PageIsInNavigationStack(_page)) {
    for (; navigationStack.back() != _page; navigationStack.pop_back()) {
      cutOut.push_back(navigationStack.back());
    }
  } else if (_page != PageId::Loading) {
    navigationStack.push_back(_page);
  }
  return cutOut;
}

void Navigator::ShowGoingBack(PageId _page) {
  Show(_page);
  if (page == PageId::Puzzle) {
    Hide(page);
  } else {
    Fade(page, false);
  }
}

void Navigator::ShowGoingForward(PageId _page) {
  if (_page == PageId::Puzzle) {
    // The page being left dissolves over the table.
    const PageId dissolving = page == PageId::Loading ? PageId::None : page;
    DeactivateAllPages(dissolving);
    Fade(dissolving, false);
    Show(_page);
  } else if (_page == PageId::Loading) {
    DeactivateAllPages(_page);
    Show(_page);
  } else {
    Show(_page);
    Fade(_page, true);
  }
}

void Navigator::Show(PageId _page) {
  Page* object = GetPageObject(_page);
  if (!object) return;
  fades[_page].Stop();
  object->SetOpacity(1);
  BringToFront(_page);
  object->SetActive(true);
}

void Navigator::Hide(PageId _page) {
  if (Page* object = GetPageObject(_page)) object->SetActive(false);
}

void Navigator::DeactivateAllPages(PageId _except) {
  for (const auto& [id, object] : pageObjects) {
    if (id != _except && id != PageId::Puzzle) object->SetActive(false);
  }
}

void Navigator::BringToFront(PageId _page) {
  // The puzzle's controls stay on the table, beneath every other page.
  if (_page != PageId::Puzzle) GetPageObject(_page)->SetZ(++frontZ);
}

void Navigator::Fade(PageId _page, bool _in) {
  Page* object = GetPageObject(_page);
  if (!object) return;
  BringToFront(_page);
  fades[_page].Stop();
  fades[_page] = tasks.Start(Transition(object, _in));
}

Task Navigator::Transition(Page* _page, bool _in) {
  constexpr int CURVE_POWER = 4;
  const double start = tasks.Clock().UnscaledTime();
  for (double t = 0; t <= 1; t = (tasks.Clock().UnscaledTime() - start) / FADE_DURATION) {
    _page->SetOpacity(1 - std::pow(_in ? 1 - t : t, CURVE_POWER));
    co_await NextFrame();
  }
  if (!_in) _page->SetActive(false);
  _page->SetOpacity(1);
}

void Navigator::SettleAfterFade(PageId _left, PageId _shown) {
  // Other navigations may have come since, so each step asks how things stand now, and none undoes
  // what a later navigation has shown.
  const bool puzzleOpen = page == PageId::Puzzle || PageIsInNavigationStack(PageId::Puzzle);

  // The page that was left goes, unless it is showing again or holds the controls of a table that
  // is still open.
  const bool leftStays = _left == page || (_left == PageId::Puzzle && puzzleOpen);
  if (!leftStays) Hide(_left);

  // The table's controls go with the last open puzzle.
  if (!puzzleOpen) Hide(PageId::Puzzle);

  // A page that covers the table has faded in over it, and the table need not be drawn.
  if (_shown == page && !ShowsTable(page)) tableVisible = false;
}

}  // namespace piecemeal
