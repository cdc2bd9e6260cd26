#pragma once

#include <QString>
#include <ostream>

/// Lets a failed expectation show the text, not its bytes. Every test file sees this.
inline void PrintTo(const QString& _text, std::ostream* _stream) {
  *_stream << '"' << _text.toStdString() << '"';
}
