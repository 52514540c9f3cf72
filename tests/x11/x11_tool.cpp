// A small X11 client for the window tests: finds a window by title, clicks with XTest, reads a
// pixel of the screen, and asks a window to close as a window manager would.
//   x11_tool wait TITLE SECONDS     prints 1 when the window exists (0 after SECONDS)
//   x11_tool close TITLE            sends WM_DELETE_WINDOW
//   x11_tool click X Y [BUTTON]     presses and releases a button at (X, Y) of the screen
//   x11_tool tap X Y [BUTTON]       the same with no pause between press and release: both
//                                   reach the program in one batch, as a touchpad tap does
//   x11_tool pixel X Y              prints the pixel as RRGGBB
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool TitleIs(Display* d, Window w, const std::string& title) {
  char* name = nullptr;
  bool match = false;
  if (XFetchName(d, w, &name) && name) {
    match = title == name;
    XFree(name);
  }
  return match;
}

Window Find(Display* d, Window w, const std::string& title) {
  if (TitleIs(d, w, title)) return w;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = Find(d, children[i], title);
    if (children) XFree(children);
  }
  return found;
}

int Usage() {
  std::fprintf(stderr, "usage: x11_tool wait|close|click|tap|pixel ...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(d);
  const std::string cmd = argv[1];
  int rc = 0;
  if (cmd == "wait" && argc == 4) {
    const int tenths = std::atoi(argv[3]) * 10;
    Window w = 0;
    for (int i = 0; i < tenths && !(w = Find(d, root, argv[2])); ++i) usleep(100000);
    std::printf("%d\n", w ? 1 : 0);
  } else if (cmd == "close" && argc == 3) {
    const Window w = Find(d, root, argv[2]);
    if (!w) return 1;
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
  } else if ((cmd == "click" || cmd == "tap") && (argc == 4 || argc == 5)) {
    const unsigned button = argc == 5 ? static_cast<unsigned>(std::atoi(argv[4])) : 1;
    XTestFakeMotionEvent(d, -1, std::atoi(argv[2]), std::atoi(argv[3]), 0);
    XSync(d, False);
    usleep(50000);
    XTestFakeButtonEvent(d, button, True, 0);
    if (cmd == "click") {
      XSync(d, False);
      usleep(150000);
    }
    XTestFakeButtonEvent(d, button, False, 0);
  } else if (cmd == "pixel" && argc == 4) {
    XImage* img = XGetImage(d, root, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1, AllPlanes, ZPixmap);
    if (!img) return 1;
    std::printf("%06lx\n", XGetPixel(img, 0, 0) & 0xFFFFFF);
    XDestroyImage(img);
  } else {
    rc = Usage();
  }
  XSync(d, False);
  XCloseDisplay(d);
  return rc;
}
