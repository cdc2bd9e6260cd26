#include "shell/pages/contact_us_page.h"

#include "platform/device.h"
#include "platform/platform.h"
#include "shell/app_settings.h"
#include "shell/navigator.h"
#include "shell/requestor.h"
#include "shell/state/service_info.h"

namespace piecemeal {
namespace {

void Open(Shell& _shell, const QString& _url) {
  if (_url.isEmpty()) {
    _shell.requestor.ShowTerm("Contact Page/no_address");
  } else {
    _shell.platform.device.OpenUrl(_url);
  }
}

}  // namespace

bool PageWithContacts::HasArtistPage() const { return !shell.settings.artistUrl.isEmpty(); }

void PageWithContacts::OnClick_Back() { shell.navigator.NavigateBack(); }

void PageWithContacts::OnClick_ContactArtist() { Open(shell, shell.settings.artistUrl); }

void PageWithContacts::OnClick_ContactDeveloper() {
  // Without an address of its own, the app refers people to whoever runs the server.
  const QString& own = shell.settings.contactUrl;
  Open(shell, own.isEmpty() ? shell.service.contact_url : own);
}

}  // namespace piecemeal
