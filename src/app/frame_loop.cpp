/*
 * Drives Main::Frame from a Qt timer, and after the event loop has ended waits for the farewell
 * task. The timer keeps firing through that wait, because processEvents serves it too. Signals
 * only set a flag, which the next frame turns into an exit.
 */
#include "app/frame_loop.h"

#include <QCoreApplication>
#include <csignal>

#include "app/main_app.h"
#include "shell/frame_rate.h"

namespace piecemeal {

namespace {

// A handler can interrupt the program at any point, so it writes nothing but a flag of a type that
// the standard allows for this.
volatile std::sig_atomic_t signalled = 0;

void NoteSignal(int) { signalled = 1; }

}  // namespace

FrameLoop::FrameLoop(Main& _main, std::function<void()> _afterFrame)
    : main(_main), afterFrame(std::move(_afterFrame)) {
  timer.setTimerType(Qt::PreciseTimer);
  timer.callOnTimeout([this] { RunFrame(); });
}

void FrameLoop::Run() {
  std::signal(SIGINT, NoteSignal);
  std::signal(SIGTERM, NoteSignal);
  timer.start(0);
  QCoreApplication::exec();

  // The last save needs frames and the network. Qt starts no further event loop after a quit.
  const TaskHandle quitting = main.OnApplicationQuit();
  while (quitting.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void FrameLoop::RunFrame() {
  constexpr int MILLISECONDS_PER_SECOND = 1000;
  if (signalled) QCoreApplication::exit();
  main.Frame();
  afterFrame();
  // A target of 60 gives 1000 / 60 = 16 ms, as the division drops the rest. A target of 0 counts
  // as 1, which avoids dividing by zero and gives 1000 ms.
  const int interval = MILLISECONDS_PER_SECOND / std::max(main.shell.frameRate.target, 1);
  // Setting the interval restarts a running timer, so an unchanged one is left alone.
  if (interval != timer.interval()) timer.setInterval(interval);
}

}  // namespace piecemeal
