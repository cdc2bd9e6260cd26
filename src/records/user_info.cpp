/*
 * Finds roster rows by id and shortens names to initials, picked in one pass over the name.
 */
#include "records/user_info.h"

#include <algorithm>

namespace piecemeal {

const UserInfo* GetUserInfo(int _userID, const std::vector<UserInfo>& _list) {
  const auto found = std::ranges::find(_list, _userID, &UserInfo::id);
  return found == _list.end() ? nullptr : &*found;
}

QString GetAbbreviation(const QString& _name) {
  constexpr int TRAILING_DIGITS = 6;
  // Whole code points, so that a name beginning with an emoji does not give half of one.
  const std::u32string name = _name.toStdU32String();
  std::u32string initials;
  char32_t previous = ' ';
  bool taken = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char32_t character = name[i];
    // `taken` still speaks of the previous character here. Without it, the step down from a
    // capital would count too, and "JohnSmith" would give "JoSm".
    const bool caseChanges = !taken && QChar::isUpper(previous) != QChar::isUpper(character);
    // "Guest 4821" has ten characters, so digits from index 4 on count, and 4821 is kept whole.
    const bool trailingDigit = QChar::isDigit(character) && i + TRAILING_DIGITS >= name.size();
    taken = character != ' ' && (previous == ' ' || caseChanges || trailingDigit);
    if (taken) initials += character;
    previous = character;
  }
  return QString::fromStdU32String(initials);
}

}  // namespace piecemeal
