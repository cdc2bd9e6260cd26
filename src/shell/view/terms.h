#pragma once

#include <QQmlEngine>

namespace piecemeal {

class Language;
class Localization;

/// Translated texts for layouts. A binding that uses one follows a change of language by itself.
class Terms : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  /// Becomes the `Terms` of that engine, which owns it.
  Terms(const Localization& _localization, Language& _language, QQmlEngine& _engine);
  static Terms* create(QQmlEngine* _engine, QJSEngine* _scripts);

  Q_INVOKABLE QString get(const QString& _term) const;
  /// The term's text with its placeholder {[name]} replaced.
  Q_INVOKABLE QString fill(const QString& _term, const QString& _name, const QString& _value) const;

 private:
  const Localization& localization;
  Language& language;
};

}  // namespace piecemeal
