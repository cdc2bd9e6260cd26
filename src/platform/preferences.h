#pragma once

#include <QString>
#include <cstdint>

namespace piecemeal {

/// The user's choices and the device's identifiers. Changes reach the disk at `Save` and when the
/// app ends. A key that holds the other type reads as the default.
class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual bool HasKey(const QString& _key) const = 0;
  /// Whole numbers are 64-bit, so times after 2038 keep.
  virtual std::int64_t GetInt(const QString& _key, std::int64_t _default = 0) const = 0;
  virtual QString GetString(const QString& _key, const QString& _default = {}) const = 0;
  virtual void SetInt(const QString& _key, std::int64_t _value) = 0;
  virtual void SetString(const QString& _key, const QString& _value) = 0;
  virtual void Save() = 0;
};

}  // namespace piecemeal
