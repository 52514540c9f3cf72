// The end of the desktop session is an end of the program too. A display that goes away (the
// user logs out, a remote session drops) and SIGTERM, SIGINT or SIGHUP end it as closing the
// window does: through its ordinary end, once, with exit code 0. Once the display is gone
// nothing may talk to it again: the backend asks DisplayLost() before every SDL call that the
// exit handlers and destructors could still make.
#include <csignal>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include "platform/sdl/internal.h"

#ifdef TALMO_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace platform {
namespace {

volatile std::sig_atomic_t g_end_signal = 0;
bool g_display_lost = false;

#ifdef _WIN32
// Ctrl+C, Ctrl+Break, a closed console, the end of the session: the same ordinary end. The
// system calls this on a thread of its own; the main loop sees the flag.
BOOL WINAPI OnConsoleEnd(DWORD) {
  g_end_signal = 1;
  return TRUE;
}
#else
void OnEndSignal(int) { g_end_signal = 1; }
#endif

#ifdef TALMO_HAVE_X11
// Xlib calls this when the connection broke; it ends the process if this returns. The
// ordinary end runs from here, the backend keeps its hands off the dead display meanwhile.
int OnDisplayLost(Display*) {
  // Something touched the dead display while the program ended: end at once, no second run.
  if (g_display_lost) ::_exit(0);
  g_display_lost = true;
  EndProgramWindowClosed();
}
#endif

}  // namespace

void InstallSessionEnds() {
#ifdef _WIN32
  ::SetConsoleCtrlHandler(OnConsoleEnd, TRUE);
#else
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    ::sigaction(signal_number, &action, nullptr);
  }
#endif
  // SDL would turn SIGINT and SIGTERM into a quit event of its own; the handlers are ours.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef TALMO_HAVE_X11
  XSetIOErrorHandler(OnDisplayLost);
#endif
}

bool DisplayLost() { return g_display_lost; }

void EndIfAsked() {
  if (g_end_signal != 0) EndProgramWindowClosed();
}

}  // namespace platform
