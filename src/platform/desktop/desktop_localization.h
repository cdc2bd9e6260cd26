#pragma once

#include <QTranslator>

#include "platform/localization.h"

namespace piecemeal {

/// Reads the files of translations/, which are compiled into the program. It installs nothing in
/// the process, so each app has a language of its own.
class DesktopLocalization : public Localization {
 public:
  DesktopLocalization();

  bool HasLanguage(const QString& _englishName) const override;
  void SetLanguage(const QString& _englishName) override;
  QLocale Locale() const override { return locale; }
  QString Translate(const QString& _term) const override;

 private:
  QTranslator english;
  QTranslator current;
  QLocale locale{QLocale::English};
};

}  // namespace piecemeal
