/*
 * Serves files from one folder on disk: Locate turns each relative path into one under `root`, and
 * to Exists, Read and Resolve a refused path gives the same answer as having no file.
 */
#pragma once

#include <filesystem>

#include "platform/files.h"

namespace piecemeal {

class DesktopFiles : public Files {
 public:
  explicit DesktopFiles(std::filesystem::path _root) : root(std::move(_root)) {}

  std::optional<QString> Resolve(const QString& _path) const override;
  bool Exists(const QString& _path) const override;
  std::optional<std::string> Read(const QString& _path) const override;
  std::error_code Write(const QString& _path, std::string_view _bytes) override;
  void Remove(const QString& _path) override;

 private:
  std::optional<std::filesystem::path> Locate(const QString& _path) const;

  std::filesystem::path root;
};

}  // namespace piecemeal
