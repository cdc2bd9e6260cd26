/*
 * Runs other programs for the journeys, either to their end with Run or for as long as a
 * ChildProcess object lives. Waits are blocking and need no event loop; most give up after
 * PATIENCE, and a program that does not start or stays silent is reported by throwing Stuck.
 * Standard output is read by the test, while the error stream of a long-lived program goes to its
 * log file.
 */
#include "e2e/driver/child_process.h"

#include <QFile>
#include <csignal>
#include <thread>

#include <sys/prctl.h>

namespace piecemeal::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int PATIENCE_MS = std::chrono::milliseconds(PATIENCE).count();

void Start(QProcess& _process, const QStringList& _command, const Environment& _environment) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : _environment.keys()) {
    environment.remove(name);
    if (!_environment[name].isEmpty()) environment.insert(name, _environment[name]);
  }
  _process.setProcessEnvironment(environment);
  // Runs in the child before the program is loaded. Linux then kills the child when the thread
  // that started it ends, so that thread has to outlast the program.
  _process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
  _process.start(_command.first(), _command.sliced(1));
  if (!_process.waitForStarted(PATIENCE_MS)) throw Stuck("Could not start " + _command.first());
}

bool Succeeds(QProcess& _process) {
  // The result is ignored because it is also false for a process that had already ended; the state
  // below tells the two apart.
  _process.waitForFinished(PATIENCE_MS);
  return _process.state() == QProcess::NotRunning &&
         _process.exitStatus() == QProcess::NormalExit && _process.exitCode() == 0;
}

}  // namespace

bool Poll(const std::function<bool()>& _condition, std::chrono::milliseconds _limit) {
  const auto deadline = std::chrono::steady_clock::now() + _limit;
  // The condition is asked before the clock, so one that already holds succeeds even with a limit
  // of zero.
  while (!_condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(100ms);
  }
  return true;
}

ChildProcess::ChildProcess(const QStringList& _command, const Environment& _environment,
                           QString _logFile)
    : logFile(std::move(_logFile)) {
  // Appending keeps the earlier output when Restart starts the program again.
  process.setStandardErrorFile(logFile, QIODevice::Append);
  Start(process, _command, _environment);
}

ChildProcess::~ChildProcess() {
  constexpr int GRACE_MS = 10'000;
  process.terminate();
  // Also false if the program had already ended; Kill then finds nothing to do.
  if (!process.waitForFinished(GRACE_MS)) Kill();
}

void ChildProcess::Kill() {
  process.kill();
  process.waitForFinished(PATIENCE_MS);
}

void ChildProcess::Restart(const QStringList& _arguments) {
  // QProcess keeps the program, environment and last arguments, so an empty list repeats the
  // previous start.
  if (!_arguments.isEmpty()) process.setArguments(_arguments);
  process.start();
  if (!process.waitForStarted(PATIENCE_MS)) throw Stuck("Could not restart " + process.program());
}

QString ChildProcess::Run(const QStringList& _command, const Environment& _environment) {
  QProcess run;
  Start(run, _command, _environment);
  if (!Succeeds(run)) throw Stuck(_command.join(' ') + " failed: " + run.readAllStandardError());
  return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
}

QString ChildProcess::ReadLine() {
  // Output may arrive in parts of a line, so waiting goes on until a whole one is there. The time
  // limit applies to each wait, not to their sum.
  while (!process.canReadLine()) {
    if (!process.waitForReadyRead(PATIENCE_MS)) {
      throw Stuck(process.program() + " printed nothing. Its log:\n" + Log());
    }
  }
  return QString::fromUtf8(process.readLine()).trimmed();
}

QString ChildProcess::Log() const {
  QFile file(logFile);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool ChildProcess::Running() {
  // Without an event loop QProcess learns of an exit only in such a call; the state alone could
  // stay at running.
  process.waitForFinished(0);
  return process.state() != QProcess::NotRunning;
}

bool ChildProcess::EndsCleanly() { return Succeeds(process); }

}  // namespace piecemeal::e2e
