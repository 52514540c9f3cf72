// A small X11 client for the window tests: finds a window by title, clicks with XTest, reads a
// pixel of the screen, and asks a window to close as a window manager would.
//   x11_tool wait TITLE SECONDS     prints 1 when the window exists (0 after SECONDS)
//   x11_tool close TITLE            sends WM_DELETE_WINDOW
//   x11_tool click X Y [BUTTON]     presses and releases a button at (X, Y) of the screen
//   x11_tool tap X Y [BUTTON]       the same with no pause between press and release: both
//                                   reach the program in one batch, as a touchpad tap does
//   x11_tool press X Y [BUTTON]     moves to (X, Y) and presses a button, which stays down
//   x11_tool release [BUTTON]       lets it go where the pointer is
//   x11_tool pixel X Y              prints the pixel as RRGGBB
//   x11_tool count X Y W H RRGGBB   prints how many pixels of the rectangle have that colour
//   x11_tool title TITLE_START      prints the title of the window whose title begins so
//   x11_tool icon TITLE             prints the size of the window's first icon (WxH), or "none"
//   x11_tool size TITLE             prints the window's size and place: W H X Y (X, Y on the
//   screen) x11_tool resize TITLE W H       asks for a new size, as a user's drag would x11_tool
//   class TITLE            prints the window's class (WM_CLASS, its second part) x11_tool minsize
//   TITLE          prints the smallest size the window asks the window manager
//                                   for (WM_NORMAL_HINTS): W H, or "none"
//   x11_tool key KEYSYM             presses and releases a key (XTest), e.g. F10, or keys
//                                   held together, e.g. Control_L+Shift_L+z
//   x11_tool keys KEYSYM...         the keys one after another, quickly (5 ms each)
//   x11_tool bbox                   prints X Y W H of the screen's pixels that are not black
//   x11_tool sum                    prints a hash of every pixel of the screen (16 hex digits)
//   x11_tool drop TITLE PATH X Y    drags the file PATH onto the window and drops it at (X, Y)
//                                   of the screen, as a file manager would (XDND); prints 1
//                                   when the window took it
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// The window whose title begins with `start`; its full title in `title`.
Window FindByStart(Display* d, Window w, const std::string& start, std::string& title) {
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    const std::string full = name;
    XFree(name);
    if (full.rfind(start, 0) == 0) {
      title = full;
      return w;
    }
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i)
      found = FindByStart(d, children[i], start, title);
    if (children) XFree(children);
  }
  return found;
}

std::string Icon(Display* d, Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(d, "_NET_WM_ICON", False);
  std::string shown = "none";
  if (XGetWindowProperty(d, w, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      data && items == 2) {
    const long* longs = reinterpret_cast<const long*>(data);
    shown = std::to_string(longs[0]) + "x" + std::to_string(longs[1]);
  }
  if (data) XFree(data);
  return shown;
}

// The bounding box of the pixels that are not black.
std::string NonBlackBox(Display* d, Window root) {
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(d, root, &attrs)) return "none";
  XImage* img = XGetImage(d, root, 0, 0, static_cast<unsigned>(attrs.width),
                          static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
  if (!img) return "none";
  int x1 = attrs.width, y1 = attrs.height, x2 = -1, y2 = -1;
  for (int y = 0; y < attrs.height; ++y) {
    for (int x = 0; x < attrs.width; ++x) {
      if ((XGetPixel(img, x, y) & 0xFFFFFF) == 0) continue;
      if (x < x1) x1 = x;
      if (x > x2) x2 = x;
      if (y < y1) y1 = y;
      if (y > y2) y2 = y;
    }
  }
  XDestroyImage(img);
  if (x2 < 0) return "none";
  return std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2 - x1 + 1) + " " +
         std::to_string(y2 - y1 + 1);
}

long CountColour(Display* d, Window root, int x, int y, int w, int h, unsigned long rgb) {
  XImage* img = XGetImage(d, root, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                          AllPlanes, ZPixmap);
  if (!img) return -1;
  long count = 0;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) count += (XGetPixel(img, i, j) & 0xFFFFFF) == rgb;
  }
  XDestroyImage(img);
  return count;
}

std::string ScreenHash(Display* d, Window root) {
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(d, root, &attrs)) return "none";
  XImage* img = XGetImage(d, root, 0, 0, static_cast<unsigned>(attrs.width),
                          static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
  if (!img) return "none";
  unsigned long long hash = 14695981039346656037ull;  // FNV-1a over the RGB of each pixel
  for (int y = 0; y < attrs.height; ++y) {
    for (int x = 0; x < attrs.width; ++x) {
      const unsigned long rgb = XGetPixel(img, x, y) & 0xFFFFFF;
      for (int shift = 0; shift < 24; shift += 8) {
        hash = (hash ^ ((rgb >> shift) & 0xFF)) * 1099511628211ull;
      }
    }
  }
  XDestroyImage(img);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", hash);
  return text;
}

void SendDnd(Display* d, Window target, const char* message, long l1, long l2, long l3, long l4,
             Window source) {
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.display = d;
  e.xclient.window = target;
  e.xclient.message_type = XInternAtom(d, message, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(source);
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(d, target, False, NoEventMask, &e);
  XFlush(d);
}

// The drag source's side of XDND, version 5: enter, position, drop, then hand over the file's
// URI when the target asks for the selection, and wait for the target's finish.
bool DropFile(Display* d, Window root, Window target, const std::string& path, int x, int y) {
  const Window source = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
  const Atom selection = XInternAtom(d, "XdndSelection", False);
  const Atom uri_list = XInternAtom(d, "text/uri-list", False);
  const Atom finished = XInternAtom(d, "XdndFinished", False);
  XSetSelectionOwner(d, selection, source, CurrentTime);
  SendDnd(d, target, "XdndEnter", 5L << 24, static_cast<long>(uri_list), 0, 0, source);
  SendDnd(d, target, "XdndPosition", 0, (static_cast<long>(x) << 16) | y, CurrentTime,
          static_cast<long>(XInternAtom(d, "XdndActionCopy", False)), source);
  bool dropped = false;
  bool done = false;
  const std::string uri = "file://" + path + "\r\n";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < end) {
    if (XPending(d) == 0) {
      usleep(10000);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == ClientMessage && e.xclient.message_type == finished) {
      done = true;
    } else if (e.type == ClientMessage && !dropped) {
      // The target's XdndStatus: now drop.
      SendDnd(d, target, "XdndDrop", 0, CurrentTime, 0, 0, source);
      dropped = true;
    } else if (e.type == SelectionRequest) {
      const XSelectionRequestEvent& request = e.xselectionrequest;
      XEvent reply;
      std::memset(&reply, 0, sizeof reply);
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = request.requestor;
      reply.xselection.selection = request.selection;
      reply.xselection.target = request.target;
      reply.xselection.time = request.time;
      reply.xselection.property = None;
      if (request.target == uri_list) {
        XChangeProperty(d, request.requestor, request.property, uri_list, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(uri.data()),
                        static_cast<int>(uri.size()));
        reply.xselection.property = request.property;
      }
      XSendEvent(d, request.requestor, False, NoEventMask, &reply);
      XFlush(d);
    }
  }
  XDestroyWindow(d, source);
  return done;
}

// A key by its keysym name, or keys held together joined by "+" (Control_L+Shift_L+z): pressed
// in order, released the other way round.
bool SendKey(Display* d, const std::string& keysym_names, useconds_t hold_us) {
  std::vector<KeyCode> codes;
  std::size_t start = 0;
  for (;;) {
    const std::size_t plus = keysym_names.find('+', start);
    const std::string name = keysym_names.substr(start, plus - start);
    const KeySym sym = XStringToKeysym(name.c_str());
    if (sym == NoSymbol) return false;
    const KeyCode code = XKeysymToKeycode(d, sym);
    if (code == 0) return false;
    codes.push_back(code);
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  for (const KeyCode code : codes) XTestFakeKeyEvent(d, code, True, 0);
  XSync(d, False);
  usleep(hold_us);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) XTestFakeKeyEvent(d, *it, False, 0);
  XSync(d, False);
  return true;
}

// A window can go while it is looked at (SDL makes its window anew for a renderer); the error
// that brings is no reason to end.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

int Usage() {
  std::fprintf(
      stderr,
      "usage: x11_tool wait|close|click|tap|press|release|pixel|count|title|icon|size|resize|class|minsize|key|keys|bbox|sum|drop ...\n");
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
  XSetErrorHandler(IgnoreError);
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
  } else if (cmd == "press" && (argc == 4 || argc == 5)) {
    const unsigned button = argc == 5 ? static_cast<unsigned>(std::atoi(argv[4])) : 1;
    XTestFakeMotionEvent(d, -1, std::atoi(argv[2]), std::atoi(argv[3]), 0);
    XSync(d, False);
    usleep(50000);
    XTestFakeButtonEvent(d, button, True, 0);
  } else if (cmd == "release" && (argc == 2 || argc == 3)) {
    XTestFakeButtonEvent(d, argc == 3 ? static_cast<unsigned>(std::atoi(argv[2])) : 1, False, 0);
  } else if (cmd == "count" && argc == 7) {
    std::printf("%ld\n",
                CountColour(d, root, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                            std::atoi(argv[5]), std::strtoul(argv[6], nullptr, 16)));
  } else if (cmd == "pixel" && argc == 4) {
    XImage* img =
        XGetImage(d, root, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1, AllPlanes, ZPixmap);
    if (!img) return 1;
    std::printf("%06lx\n", XGetPixel(img, 0, 0) & 0xFFFFFF);
    XDestroyImage(img);
  } else if (cmd == "title" && argc == 3) {
    std::string title;
    FindByStart(d, root, argv[2], title);
    std::printf("%s\n", title.c_str());
  } else if ((cmd == "icon" || cmd == "size") && argc == 3) {
    const Window w = Find(d, root, argv[2]);
    if (!w) return 1;
    if (cmd == "icon") {
      std::printf("%s\n", Icon(d, w).c_str());
    } else {
      XWindowAttributes attrs;
      if (!XGetWindowAttributes(d, w, &attrs)) return 1;
      int x = 0, y = 0;
      Window child = 0;
      XTranslateCoordinates(d, w, root, 0, 0, &x, &y, &child);
      std::printf("%d %d %d %d\n", attrs.width, attrs.height, x, y);
    }
  } else if (cmd == "class" && argc == 3) {
    const Window w = Find(d, root, argv[2]);
    if (!w) return 1;
    XClassHint hint{};
    if (XGetClassHint(d, w, &hint)) {
      std::printf("%s\n", hint.res_class ? hint.res_class : "");
      if (hint.res_name) XFree(hint.res_name);
      if (hint.res_class) XFree(hint.res_class);
    } else {
      std::printf("none\n");
    }
  } else if (cmd == "minsize" && argc == 3) {
    const Window w = Find(d, root, argv[2]);
    if (!w) return 1;
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(d, w, &hints, &supplied) && (hints.flags & PMinSize)) {
      std::printf("%d %d\n", hints.min_width, hints.min_height);
    } else {
      std::printf("none\n");
    }
  } else if (cmd == "resize" && argc == 5) {
    const Window w = Find(d, root, argv[2]);
    if (!w) return 1;
    XResizeWindow(d, w, static_cast<unsigned>(std::atoi(argv[3])),
                  static_cast<unsigned>(std::atoi(argv[4])));
  } else if (cmd == "key" && argc == 3) {
    if (!SendKey(d, argv[2], 50000)) rc = 1;
  } else if (cmd == "keys" && argc >= 3) {
    // Keys typed quickly one after another, each held 5 ms.
    for (int i = 2; i < argc; ++i) {
      if (!SendKey(d, argv[i], 5000)) rc = 1;
      usleep(5000);
    }
  } else if (cmd == "bbox" && argc == 2) {
    std::printf("%s\n", NonBlackBox(d, root).c_str());
  } else if (cmd == "sum" && argc == 2) {
    std::printf("%s\n", ScreenHash(d, root).c_str());
  } else if (cmd == "drop" && argc == 6) {
    const Window w = Find(d, root, argv[2]);
    if (!w) return 1;
    std::printf("%d\n",
                DropFile(d, root, w, argv[3], std::atoi(argv[4]), std::atoi(argv[5])) ? 1 : 0);
  } else {
    rc = Usage();
  }
  XSync(d, False);
  XCloseDisplay(d);
  return rc;
}
