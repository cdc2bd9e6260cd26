/*
 * Keeps the list of languages and applies the chosen one to the localization, the preferences and
 * the signals that make the interface update. The stored or device language at start-up and the
 * user's later choice both go through `ApplyLanguage`, which is where a language is refused or
 * takes effect. The date, time and case helpers follow the locale that is then in force, so their
 * results change with the language.
 */
#include "shell/language.h"

#include <QLocale>
#include <algorithm>
#include <array>

#include "base/log.h"
#include "platform/device.h"
#include "platform/localization.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "shell/news.h"

namespace piecemeal {

namespace {

constexpr auto LANGUAGE_KEY = "language";
/// Until then the lists are still empty, or about to be built anyway.
constexpr double START_UP_PERIOD = 10;

struct Entry {
  const char* name;
  /// The preferences store this, so even its spelling must stay.
  const char* englishName;
  /// A device in this language gets the entry unasked.
  std::optional<QLocale::Language> deviceLanguage;
};

// An entry's position is its number everywhere: `Names` shows this order, and `curLanguage` and
// `OnChange_Language` count by it. An entry without a device language can only be picked by hand.
constexpr auto LANGUAGES = std::to_array<Entry>({
    {"አማርኛ", "Amharic", {}},
    {"中文", "Chinese (Simplified)", QLocale::Chinese},
    {"English", "English", QLocale::English},
    {"Français", "French", QLocale::French},
    {"Deutsch", "German", QLocale::German},
    {"हिन्दी", "Hindi", {}},
    {"Bahasa Indonesia", "Indonesian", QLocale::Indonesian},
    {"Italiano", "Italian", QLocale::Italian},
    {"日本語", "Japanese", QLocale::Japanese},
    {"한국어", "Korean", QLocale::Korean},
    {"Bahasa Melayu", "Malay", {}},
    {"Português do Brasil", "Portugese (Brazil)", QLocale::Portuguese},
    {"Ру\u0301сский язы\u0301к", "Russian", QLocale::Russian},
    {"Español", "Spanish", QLocale::Spanish},
    {"Kiswahili", "Swahili", {}},
});
// The position of English above. It must move along when an entry is added or removed before it.
constexpr int ENGLISH = 2;

template <class Predicate>
int PositionOrEnglish(Predicate _matches) {
  const auto found = std::ranges::find_if(LANGUAGES, _matches);
  return found == LANGUAGES.end() ? ENGLISH : static_cast<int>(found - LANGUAGES.begin());
}

}  // namespace

// Goes through the text once, from left to right, and appends values straight to the result. If
// the value for "a" is "{[b]}", the text "{[a]}" becomes "{[b]}" and stays so, even when "b" has a
// value too.
QString Substitute(const QString& _text, const Substitutions& _substitutions) {
  QString result;
  for (QStringView rest = _text; !rest.isEmpty();) {
    // Unless a known placeholder starts here, one character is copied as it is. A placeholder with
    // no value therefore stays visible in the text.
    qsizetype taken = 1;
    QStringView replacement = rest.first(1);
    if (rest.startsWith(u"{[")) {
      for (const auto& [name, value] : _substitutions) {
        const QString placeholder = "{[" + name + "]}";
        if (!rest.startsWith(placeholder)) continue;
        taken = placeholder.size();
        replacement = value;
      }
    }
    result += replacement;
    rest = rest.sliced(taken);
  }
  return result;
}

Language::Language(const Platform& _platform, News& _news, Scheduler& _scheduler)
    : platform(_platform),
      news(_news),
      clock(_scheduler.Clock()),
      curLanguage(ENGLISH),
      transition(_scheduler) {}

QString Language::Translate(const QString& _term) const {
  return platform.localization.Translate(_term);
}

QString Language::ShortDate(QDate _date) const {
  constexpr int CENTURY = 100;
  // English is written month first whatever the region, while the other languages take the order
  // of their locale.
  if (curLanguage != ENGLISH)
    return platform.localization.Locale().toString(_date, QLocale::ShortFormat);
  return QString("%1/%2/%3").arg(_date.month()).arg(_date.day()).arg(_date.year() % CENTURY);
}

QString Language::LongDay(QDate _date) const {
  // A locale's own long format always has the year in it.
  return platform.localization.Locale().toString(_date, Translate("General/day_format"));
}

QString Language::TimeOfDay(QTime _time) const {
  return platform.localization.Locale().toString(_time, QLocale::ShortFormat);
}

QString Language::ToLower(const QString& _text) const {
  const QLocale locale = platform.localization.Locale();
  return locale.language() == QLocale::German ? _text : locale.toLower(_text);
}

QStringList Language::Names() {
  QStringList names;
  for (const Entry& language : LANGUAGES) names << language.name;
  return names;
}

void Language::PopulateLanguageDropdown() {
  const QString stored = platform.preferences.GetString(LANGUAGE_KEY);
  const QLocale::Language device = platform.device.SystemLocale().language();
  // English is what the texts show before any choice, yet it is chosen, stored and logged too.
  ApplyLanguage(PositionOrEnglish([&](const Entry& _language) {
    // A stored name outranks the device, even if the device's language has changed since. With
    // nothing stored, a device in Swahili matches no entry and gets English.
    return stored.isEmpty() ? _language.deviceLanguage == device : stored == _language.englishName;
  }));
}

void Language::OnChange_Language(int _position) {
  // Skips the repeated storing and signals. Start-up calls `ApplyLanguage` directly, because
  // `curLanguage` is English from the beginning and this test would stop English from being
  // stored.
  if (_position != curLanguage) ApplyLanguage(_position);
}

void Language::ApplyLanguage(int _position) {
  if (_position < 0 || _position >= std::ssize(LANGUAGES)) return;
  const QString name = LANGUAGES[_position].englishName;
  // A position outside the list or a language that the localization lacks changes nothing, so the
  // previous choice stays in use and in the preferences.
  if (!platform.localization.HasLanguage(name)) return;

  curLanguage = _position;
  // Comes before both signals, so a listener that translates its texts again gets the new
  // language.
  platform.localization.SetLanguage(name);
  Log::Info("OnChange_Language() to {}", name);
  platform.preferences.SetString(LANGUAGE_KEY, name);
  if (clock.UnscaledTime() > START_UP_PERIOD) emit news.populateUI();
  emit languageChanged();
}

}  // namespace piecemeal
