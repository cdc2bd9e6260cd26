#pragma once

#include <QString>

namespace piecemeal {

/// The one test of an e-mail address, for the account forms and the invitations alike. It takes
/// international domains, and its work is bounded, whatever the text.
bool IsValidEmail(const QString& _email);

}  // namespace piecemeal
