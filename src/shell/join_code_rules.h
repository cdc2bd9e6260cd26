#pragma once

#include <QString>
#include <optional>

namespace piecemeal {

struct Shell;

/// The typed code without the blanks around it, if it is worth trying now. Otherwise the dialog
/// says why not.
std::optional<QString> ApplyJoinCodeRules(Shell& _shell, const QString& _typed);

}  // namespace piecemeal
