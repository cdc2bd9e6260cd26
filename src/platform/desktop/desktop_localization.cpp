/*
 * Translates text ids with Qt translators loaded from the program's resources. CodeOf turns an
 * English language name into a code that serves as both file name and locale. Translate then tries
 * the chosen language, English and finally the id itself.
 */
#include "platform/desktop/desktop_localization.h"

#include <algorithm>

#include "base/log.h"

namespace piecemeal {
namespace {

/// The name of a language's file and locale; null for a language that we don't have.
const char* CodeOf(const QString& _englishName) {
  static constexpr std::pair<const char*, const char*> CODES[] = {
      {"Amharic", "am"},    {"Chinese (Simplified)", "zh_CN"},
      {"English", "en"},    {"French", "fr"},
      {"German", "de"},     {"Hindi", "hi"},
      {"Indonesian", "id"}, {"Italian", "it"},
      {"Japanese", "ja"},   {"Korean", "ko"},
      {"Malay", "ms"},      {"Portugese (Brazil)", "pt_BR"},
      {"Russian", "ru"},    {"Spanish", "es"},
      {"Swahili", "sw"},
  };
  // Names must match exactly, case and spelling included.
  for (const auto& [name, code] : CODES) {
    if (_englishName == QLatin1String(name)) return code;
  }
  return nullptr;
}

void Load(QTranslator& _translator, const char* _code) {
  // A failed load leaves the translator empty, so Translate passes on to its next choice.
  if (!_translator.load(QString(":/translations/%1.qm").arg(_code))) {
    Log::Warning("There are no texts for the language '{}'.", _code);
  }
}

}  // namespace

DesktopLocalization::DesktopLocalization() { Load(english, "en"); }

bool DesktopLocalization::HasLanguage(const QString& _englishName) const {
  return CodeOf(_englishName) != nullptr;
}

void DesktopLocalization::SetLanguage(const QString& _englishName) {
  const char* code = CodeOf(_englishName);
  // An unknown name changes neither the texts nor the locale.
  if (!code) return;
  Load(current, code);
  locale = QLocale(code);
}

QString DesktopLocalization::Translate(const QString& _term) const {
  const QByteArray id = _term.toUtf8();
  // Until a language is set, `current` is empty and English answers.
  for (const QTranslator* translator : {&current, &english}) {
    if (QString text = translator->translate(nullptr, id); !text.isEmpty()) return text;
  }
  return _term;
}

}  // namespace piecemeal
