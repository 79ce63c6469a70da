// frelka-x11-window TITLE geometry|close
// Waits (up to 15 s) for a top-level window with that title on $DISPLAY, then
// prints its size as WIDTHxHEIGHT, or asks it to close the way a window
// manager's close button does (WM_DELETE_WINDOW).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

Window find(Display* display, Window window, const std::string& title) {
  // GTK writes the title as UTF8_STRING, which XFetchName does not read.
  XTextProperty name{};
  if (XGetWMName(display, window, &name) && name.value != nullptr) {
    const bool match = title == std::string(reinterpret_cast<char*>(name.value), name.nitems);
    XFree(name.value);
    // GDK's hidden leader window carries the same name: only a mapped one counts.
    XWindowAttributes attributes;
    if (match && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
      return window;
    }
  }
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) found = find(display, children[i], title);
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: frelka-x11-window TITLE geometry|close\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open display\n");
    return 1;
  }
  Window window = 0;
  for (int i = 0; i < 150 && window == 0; ++i) {
    window = find(display, DefaultRootWindow(display), argv[1]);
    if (window == 0) usleep(100 * 1000);
  }
  if (window == 0) {
    std::fprintf(stderr, "no window titled %s\n", argv[1]);
    return 1;
  }
  if (std::strcmp(argv[2], "geometry") == 0) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    std::printf("%dx%d\n", attributes.width, attributes.height);
  } else {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
  }
  XCloseDisplay(display);
  return 0;
}
