/*
 * Keeps whether the menu is open and offers its entries to QML as invokable methods. The page
 * entries go through GoTo, which closes the menu and then asks the navigator for the page. Opening
 * the open puzzles also emits a signal of the news service, and the exit entry quits through the
 * device.
 */
#pragma once

#include <QObject>

#include <QtQml/qqmlregistration.h>

#include "shell/page_id.h"

namespace piecemeal {

class Device;
class Navigator;
class News;

/// The menu that slides in from the side.
class SideMenu : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(bool open READ IsOpen WRITE SetOpen NOTIFY openChanged)

 public:
  // All three are kept by reference and must outlive the menu.
  SideMenu(Navigator& _navigator, News& _news, Device& _device)
      : navigator(_navigator), news(_news), device(_device) {}

  void OpenMenu();
  bool IsOpen() const { return open; }
  void SetOpen(bool _open);

  Q_INVOKABLE void OnMenu_Home() { GoTo(PageId::Home); }
  Q_INVOKABLE void OnMenu_Library() { GoTo(PageId::Library); }
  Q_INVOKABLE void OnMenu_MyPuzzles() { GoTo(PageId::MyPuzzles); }
  Q_INVOKABLE void OnMenu_Join() { GoTo(PageId::Join); }
  Q_INVOKABLE void OnMenu_Workshops() { GoTo(PageId::Workshops); }
  Q_INVOKABLE void OnMenu_CustomPuzzles() { GoTo(PageId::CustomPuzzles); }
  Q_INVOKABLE void OnMenu_OpenPuzzles();
  Q_INVOKABLE void OnMenu_Stats() { GoTo(PageId::Stats); }
  Q_INVOKABLE void OnMenu_Settings() { GoTo(PageId::Settings); }
  Q_INVOKABLE void OnMenu_Help() { GoTo(PageId::Help); }
  Q_INVOKABLE void OnMenu_AboutUs() { GoTo(PageId::AboutUs); }
  Q_INVOKABLE void OnMenu_ContactUs() { GoTo(PageId::ContactUs); }
  Q_INVOKABLE void OnMenu_Exit();

 signals:
  void openChanged();

 private:
  void GoTo(PageId _page);

  Navigator& navigator;
  News& news;
  Device& device;
  // Written by SetOpen alone, so no change misses `openChanged`.
  bool open = false;
};

}  // namespace piecemeal
