#include "player/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace player {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
// Both ends of the wake pipe; -1 until the handlers are installed.
int g_wakeRead = -1;
int g_wakeWrite = -1;

extern "C" void NoteStopSignal(int signal) {
  g_stopSignal = signal;
  if (g_wakeWrite < 0) return;
  const int saved = errno;  // the code the signal interrupted may be about to read errno
  const char byte = 1;
  // Non-blocking: once the pipe is full a waiter is woken anyway.
  [[maybe_unused]] const ssize_t written = write(g_wakeWrite, &byte, 1);
  errno = saved;
}

}  // namespace

void InstallStopSignals() {
  if (int ends[2]; g_wakeRead < 0 && pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    g_wakeRead = ends[0];
    g_wakeWrite = ends[1];
  }
  struct sigaction action {};
  action.sa_handler = &NoteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read waiting for a line returns at once
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignal() { return g_stopSignal; }

int StopSignalWakeFd() { return g_wakeRead; }

}  // namespace player
