/*
 * Looks up translations for the layouts of one QML engine. `create` finds the instance among the
 * engine's children, so it must be constructed before a layout uses it.
 */
#include "shell/view/terms.h"

#include "platform/localization.h"
#include "shell/language.h"

namespace piecemeal {

Terms::Terms(const Localization& _localization, Language& _language, QQmlEngine& _engine)
    : QObject(&_engine), localization(_localization), language(_language) {}

Terms* Terms::create(QQmlEngine* _engine, QJSEngine* /*_scripts*/) {
  auto* terms = _engine->findChild<Terms*>();
  QQmlEngine::setObjectOwnership(terms, QQmlEngine::CppOwnership);
  return terms;
}

QString Terms::get(const QString& _term) const {
  // Reading the property through the engine makes the calling binding depend on it.
  qjsEngine(this)->toScriptValue(&language).property("curLanguage");
  return localization.Translate(_term);
}

QString Terms::fill(const QString& _term, const QString& _name, const QString& _value) const {
  // Going through `get` makes these bindings follow the language too. Every occurrence of the
  // placeholder is replaced.
  return get(_term).replace("{[" + _name + "]}", _value);
}

}  // namespace piecemeal
