/*
 * Numbers the pages in an enum registered with Qt, so that QML and `QMetaEnum` can name them.
 */
#pragma once

#include <QObject>

#include <QtQml/qqmlregistration.h>

namespace piecemeal::page_id {
Q_NAMESPACE
QML_NAMED_ELEMENT(PageId)

enum class PageId {
  None = 0,
  Loading = 1,
  Home = 3,
  // Counting goes on from Home, so Library is 4 and ContactUs 23; a page inserted between them
  // shifts those after it.
  Library,
  MyPuzzles,
  Join,
  Start,
  Puzzle,
  Friends,
  OpenPuzzles,
  Workshops,
  Workshop,
  CustomPuzzles,
  Stats,
  Settings,
  Help,
  Info,
  CreateAccount,
  LogIn,
  ResetPassword,
  ChangePassword,
  AboutUs,
  ContactUs,
  HappyHour = 25,
};
Q_ENUM_NS(PageId)

}  // namespace piecemeal::page_id

namespace piecemeal {
using page_id::PageId;
}
