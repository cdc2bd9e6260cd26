#pragma once

#include "shell/page.h"

namespace piecemeal {

/// A page that offers the two ways to reach us, and whose back button retraces the navigation
/// stack.
class PageWithContacts : public Page {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(bool hasArtistPage READ HasArtistPage CONSTANT)

 public:
  using Page::Page;

  bool HasArtistPage() const;
  void OnClick_Back() override;
  Q_INVOKABLE void OnClick_ContactArtist();
  Q_INVOKABLE void OnClick_ContactDeveloper();
};

class ContactUsPage : public PageWithContacts {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")

 public:
  explicit ContactUsPage(Shell& _shell)
      : PageWithContacts(_shell, PageId::ContactUs,
                         QUrl("qrc:/Piecemeal/Shell/ContactUsView.qml")) {}
};

}  // namespace piecemeal
