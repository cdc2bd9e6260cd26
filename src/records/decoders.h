#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// The compact lists and maps inside replies. Each keeps what it read before a malformed item.

namespace piecemeal {

class Json;

/// Reads "4,7,12". Empty items are skipped.
std::vector<int> SplitIntList(const QString& _intList);

/// Reads {"12":"3"}.
std::map<int, int> ReadIntIntDictionary(const Json& _json);

/// The texts of an array's elements, or of an object's values.
QStringList ReadStringArray(const Json& _json);

}  // namespace piecemeal
