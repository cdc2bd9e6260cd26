#pragma once

#include <QMap>
#include <QProcess>
#include <QStringList>
#include <chrono>
#include <functional>
#include <stdexcept>

namespace piecemeal::e2e {

/// How long anything may take. Only a failing journey waits this long.
inline constexpr std::chrono::seconds PATIENCE(60);

/// Ends a journey that cannot go on. The test fails with its text.
struct Stuck : std::runtime_error {
  explicit Stuck(const QString& _why) : std::runtime_error(_why.toStdString()) {}
};

/// Asks a few times a second until the condition holds; false when the time ran out first.
[[nodiscard]] bool Poll(const std::function<bool()>& _condition,
                        std::chrono::milliseconds _limit = PATIENCE);

/// Variables to set on top of the test's own. An empty value removes one.
using Environment = QMap<QString, QString>;

/// Another program. It ends with this object, or with the test if that is killed.
class ChildProcess {
 public:
  /// Its standard error goes to `_logFile`.
  ChildProcess(const QStringList& _command, const Environment& _environment, QString _logFile);
  ~ChildProcess();

  /// Runs a command to its end and returns what it printed. Throws `Stuck` if it fails.
  static QString Run(const QStringList& _command, const Environment& _environment = {});

  /// Waits for the next line of its standard output.
  QString ReadLine();
  QString Log() const;
  bool Running();
  /// Waits for it to end by itself. A crash or a sanitizer's finding makes this false.
  bool EndsCleanly();
  void Terminate() { process.terminate(); }
  /// Ends it at once, with no chance to tidy up.
  void Kill();
  /// After it has ended: the same program again, with these arguments or else the same ones.
  void Restart(const QStringList& _arguments = {});

 private:
  QString logFile;
  QProcess process;
};

}  // namespace piecemeal::e2e
