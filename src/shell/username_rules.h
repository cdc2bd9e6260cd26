#pragma once

#include <QString>
#include <optional>

#include "shell/shell.h"

namespace piecemeal {

inline constexpr int MAX_USERNAME_LENGTH = 20;

/// What a name field does when its editing ends. With neither set, it keeps what was typed.
struct UsernameEdit {
  /// Ask for this name.
  std::optional<QString> newName;
  /// Put the account's name back into the field.
  bool restore = false;
};

/// Cleans the blanks out of a typed name and checks it, telling the user when it is too long.
UsernameEdit ApplyUsernameRules(Shell& _shell, const QString& _typed);

}  // namespace piecemeal
