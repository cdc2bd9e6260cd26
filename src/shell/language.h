#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <QtQml/qqmlregistration.h>

#include "records/translator.h"
#include "shell/gui_transition.h"
#include "shell/shell.h"

namespace piecemeal {

/// Fills the placeholders of a text. A value is never searched for further placeholders.
QString Substitute(const QString& _text, const Substitutions& _substitutions);

/// The user's language, and the pop-up in which it is chosen.
class Language : public QObject, public Translator {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QStringList names READ Names CONSTANT)
  Q_PROPERTY(int curLanguage READ CurLanguage NOTIFY languageChanged)
  Q_PROPERTY(piecemeal::GUITransition* transition READ Transition CONSTANT)

 public:
  Language(const Platform& _platform, News& _news, Scheduler& _scheduler);

  QString Translate(const QString& _term) const override;

  /// In figures, ordered as the language's readers expect: "3/7/21" in English.
  QString ShortDate(QDate _date) const;
  /// The weekday, the month and the day, in words.
  QString LongDay(QDate _date) const;
  QString TimeOfDay(QTime _time) const;
  /// German is left as it is, because its capitals are a matter of spelling.
  QString ToLower(const QString& _text) const;

  /// At start-up: takes the stored language, or else the device's.
  void PopulateLanguageDropdown();
  /// `_position` is an index of `Names`. Choosing the language already in use does nothing.
  Q_INVOKABLE void OnChange_Language(int _position);

  void OpenLanguageRequestor() { transition.FadeIn(); }
  Q_INVOKABLE void CloseLanguageRequestor() { transition.FadeOut(); }

  /// Each in its own script.
  static QStringList Names();
  int CurLanguage() const { return curLanguage; }
  GUITransition* Transition() { return &transition; }

 signals:
  void languageChanged();

 private:
  void ApplyLanguage(int _position);

  const Platform& platform;
  News& news;
  const FrameClock& clock;
  int curLanguage;
  GUITransition transition;
};

}  // namespace piecemeal
