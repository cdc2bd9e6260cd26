/*
 * Keeps one flag for the tab on show, which two click handlers set, and leaves the contact links
 * and the back button to the base class.
 */
#pragma once

#include "shell/pages/contact_us_page.h"

namespace piecemeal {

/// Two tabs: our story, and how to reach us.
class AboutUsPage : public PageWithContacts {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(bool storyShown MEMBER storyShown NOTIFY tabChanged)

 public:
  explicit AboutUsPage(Shell& _shell)
      : PageWithContacts(_shell, PageId::AboutUs, QUrl("qrc:/Piecemeal/Shell/AboutUsView.qml")) {}

  Q_INVOKABLE void OnClick_OurStoryNav() { ShowStory(true); }
  Q_INVOKABLE void OnClick_ContactUsNav() { ShowStory(false); }

 signals:
  void tabChanged();

 private:
  void ShowStory(bool _shown) {
    storyShown = _shown;
    emit tabChanged();
  }

  // Nothing resets this when the page is hidden, so it reopens on the tab last chosen.
  bool storyShown = true;
};

}  // namespace piecemeal
