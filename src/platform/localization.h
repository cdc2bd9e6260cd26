#pragma once

#include <QLocale>
#include <QString>

namespace piecemeal {

/// The texts of the terms ("General/okay"), in one language at a time. Languages go by the English
/// names under which the preferences store them.
class Localization {
 public:
  virtual ~Localization() = default;

  virtual bool HasLanguage(const QString& _englishName) const = 0;
  /// An unknown name changes nothing.
  virtual void SetLanguage(const QString& _englishName) = 0;
  /// For dates, numbers and the order of names in the current language.
  virtual QLocale Locale() const = 0;
  /// The text in the current language, else in English, else the term itself.
  virtual QString Translate(const QString& _term) const = 0;
};

}  // namespace piecemeal
