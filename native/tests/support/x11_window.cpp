// frelka-x11-window TITLE geometry|close|count|unfocus|focused|class
// Waits (up to 15 s) for a top-level window with that title on $DISPLAY, then
// prints its size as WIDTHxHEIGHT, asks it to close the way a window
// manager's close button does (WM_DELETE_WINDOW), prints how many such
// windows are shown, takes the keyboard focus away from it, or prints "yes"
// when it (or a window inside it) has the focus and "no" otherwise, or prints
// its WM_CLASS name and class and its GTK application id, one a line.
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

int count(Display* display, Window window, const std::string& title) {
  int found = 0;
  XTextProperty name{};
  if (XGetWMName(display, window, &name) && name.value != nullptr) {
    const bool match = title == std::string(reinterpret_cast<char*>(name.value), name.nitems);
    XFree(name.value);
    XWindowAttributes attributes;
    if (match && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) ++found;
  }
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &n)) return found;
  for (unsigned int i = 0; i < n; ++i) found += count(display, children[i], title);
  if (children != nullptr) XFree(children);
  return found;
}

bool inside(Display* display, Window window, Window ancestor) {
  while (window != 0 && window != PointerRoot) {
    if (window == ancestor) return true;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &n)) return false;
    if (children != nullptr) XFree(children);
    if (window == root) return false;
    window = parent;
  }
  return false;
}

// Windows of other programs come and go while the tree is walked; a request
// about one that just went is not an error of ours.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: frelka-x11-window TITLE geometry|close|count|unfocus|focused|class\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open display\n");
    return 1;
  }
  XSetErrorHandler(ignore_x_error);
  Window window = 0;
  for (int i = 0; i < 150 && window == 0; ++i) {
    window = find(display, DefaultRootWindow(display), argv[1]);
    if (window == 0) usleep(100 * 1000);
  }
  if (window == 0) {
    std::fprintf(stderr, "no window titled %s\n", argv[1]);
    return 1;
  }
  const std::string action = argv[2];
  if (action == "count") {
    std::printf("%d\n", count(display, DefaultRootWindow(display), argv[1]));
  } else if (action == "unfocus") {
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
  } else if (action == "focused") {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    std::printf("%s\n", inside(display, focus, window) ? "yes" : "no");
  } else if (action == "class") {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint)) {
      std::printf("%s\n%s\n", hint.res_name, hint.res_class);
      XFree(hint.res_name);
      XFree(hint.res_class);
    } else {
      std::printf("\n\n");
    }
    XTextProperty id{};
    const Atom atom = XInternAtom(display, "_GTK_APPLICATION_ID", False);
    if (XGetTextProperty(display, window, &id, atom) && id.value != nullptr) {
      std::printf("%.*s\n", static_cast<int>(id.nitems), reinterpret_cast<char*>(id.value));
      XFree(id.value);
    } else {
      std::printf("\n");
    }
  } else if (action == "geometry") {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    std::printf("%dx%d\n", attributes.width, attributes.height);
  } else if (action == "close") {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
  } else {
    std::fprintf(stderr, "unknown action %s\n", argv[2]);
    return 2;
  }
  XCloseDisplay(display);
  return 0;
}
