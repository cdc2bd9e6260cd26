/*
 * Passes each button press on to the part of the shell that does the work: the navigator for
 * pages, and the side menu, the language pop-up or the device for the rest. It keeps no state of
 * its own.
 */
#include "shell/header.h"

#include "platform/device.h"
#include "platform/platform.h"
#include "shell/language.h"
#include "shell/navigator.h"
#include "shell/side_menu.h"

namespace piecemeal {

void Header::OnClick_Home() { shell.navigator.NavigateHome(); }
void Header::OnClick_Back() { shell.navigator.NavigateBack(); }
void Header::OnClick_Menu() { shell.sideMenu.OpenMenu(); }
void Header::OnClick_LogIn() { shell.navigator.NavigateToPage(PageId::LogIn); }
void Header::OnClick_Settings() { shell.navigator.NavigateToPage(PageId::Settings); }
void Header::OnClick_Stats() { shell.navigator.NavigateToPage(PageId::Stats); }
void Header::OnClick_AboutUs() { shell.navigator.NavigateToPage(PageId::AboutUs); }
void Header::OnClick_ContactUs() { shell.navigator.NavigateToPage(PageId::ContactUs); }
// Opens a pop-up without leaving the page. The choice itself arrives later, through
// `OnChange_Language`.
void Header::OnClick_Language() { shell.language.OpenLanguageRequestor(); }
void Header::OnClick_Exit() { shell.platform.device.Quit(); }

}  // namespace piecemeal
