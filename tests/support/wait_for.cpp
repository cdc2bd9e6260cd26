/*
 * Polls a condition between rounds of Qt events, at least once even when the limit is zero.
 */
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <thread>

namespace piecemeal {

bool WaitFor(const std::function<bool()>& _condition, std::chrono::milliseconds _limit) {
  const QDeadlineTimer deadline(_limit);
  while (true) {
    QCoreApplication::processEvents();
    // `processEvents` alone does not carry out `deleteLater` when no event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (_condition()) return true;
    if (deadline.hasExpired()) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace piecemeal
