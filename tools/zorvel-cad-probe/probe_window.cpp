// Xlib: the probe's window (titled through _NET_WM_NAME and WM_NAME), the
// receiving side of the CAD link's X11 delivery protocol, and a small status
// display for people who run the probe by hand.
#include "probe_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/gtk/x11_cad_protocol.h"
#include "probe_messages.h"
#include "text/text.h"

namespace zorvel::probe {

namespace {

// A sender may have gone away before we answer; report and carry on instead
// of letting Xlib end the probe.
int ReportError(Display* display, XErrorEvent* error) {
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "zorvel-cad-probe: X error: %s (request %d)\n", text, error->request_code);
  return 0;
}

// WM_NAME as Latin-1 STRING when the title fits in it, else as UTF8_STRING.
void SetTitle(Display* display, Window window, const std::string& utf8) {
  const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8String, 8,
                  PropModeReplace, bytes, static_cast<int>(utf8.size()));
  const Text text = FromUtf8(utf8);
  std::string latin1;
  bool fits = true;
  for (char16_t unit : text) {
    if (unit > 0xFF) fits = false;
    latin1.push_back(static_cast<char>(unit));
  }
  if (fits) {
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()),
                    static_cast<int>(latin1.size()));
  } else {
    XChangeProperty(display, window, XA_WM_NAME, utf8String, 8, PropModeReplace, bytes,
                    static_cast<int>(utf8.size()));
  }
}

std::string HexWindow(Window window) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "0x%lx", window);
  return buffer;
}

}  // namespace

ProbeWindow::~ProbeWindow() {
  if (display_ == nullptr) return;
  if (window_ != 0) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

bool ProbeWindow::Open(const ProbeOptions& options, std::string& error) {
  options_ = options;
  display_ = XOpenDisplay(options.displayName.empty() ? nullptr : options.displayName.c_str());
  if (display_ == nullptr) {
    error = "cannot open display " +
            (options.displayName.empty() ? std::string("$DISPLAY") : options.displayName);
    return false;
  }
  XSetErrorHandler(&ReportError);
  copyData_ = XInternAtom(display_, x11::kCopyDataAtomName, False);
  copyDataAck_ = XInternAtom(display_, x11::kCopyDataAckAtomName, False);
  keyMessage_ = XInternAtom(display_, x11::kKeyMessageAtomName, False);
  wmProtocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  wmDeleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);

  const int screen = DefaultScreen(display_);
  window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 40, 40, 640, 120, 1,
                                BlackPixel(display_, screen), WhitePixel(display_, screen));
  XSelectInput(display_, window_, ExposureMask | StructureNotifyMask);
  SetTitle(display_, window_, options.title);

  XClassHint classHint{const_cast<char*>("zorvel-cad-probe"), const_cast<char*>("ZorvelCadProbe")};
  XSetClassHint(display_, window_, &classHint);
  XWMHints hints{};
  hints.flags = StateHint | InputHint;
  hints.input = True;
  hints.initial_state = options.iconic ? IconicState : NormalState;
  XSetWMHints(display_, window_, &hints);
  XSetWMProtocols(display_, window_, &wmDeleteWindow_, 1);
  const long pid = static_cast<long>(getpid());
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  return true;
}

int ProbeWindow::Run(int stopFd, const Emit& emit, const Clock& now) {
  XMapWindow(display_, window_);
  XFlush(display_);
  bool ready = false;
  for (;;) {
    while (XPending(display_) > 0) {
      XEvent event{};
      XNextEvent(display_, &event);
      switch (event.type) {
        case MapNotify:
        case ReparentNotify:
        case ConfigureNotify:
          break;
        case Expose:
          if (event.xexpose.count == 0) Draw();
          break;
        case ClientMessage: {
          const XClientMessageEvent& message = event.xclient;
          if (message.message_type == copyData_ && message.format == 32) {
            TakeRecord(message, emit, now);
          } else if (message.message_type == keyMessage_ && message.format == 32) {
            ++keys_;
            emit(DescribeKeyMessage(now(), x11::Wire32(message.data.l[0]),
                                    x11::Wire32(message.data.l[1]),
                                    x11::Wire32(message.data.l[2]),
                                    x11::Wire32(message.data.l[4])));
            Draw();
          } else if (message.message_type == wmProtocols_ &&
                     static_cast<Atom>(message.data.l[0]) == wmDeleteWindow_) {
            return 0;
          }
          break;
        }
        case DestroyNotify:
          return 0;
        default:
          break;
      }
      // An iconic start is never mapped by the window manager; the window is
      // ready once it is managed, which the WM_STATE property shows.
      if (!ready && (event.type == MapNotify ||
                     (options_.iconic && event.type == ReparentNotify))) {
        ready = true;
        JsonLine line;
        line.Add("event", "ready")
            .AddMilliseconds("t_ms", now())
            .Add("window", HexWindow(window_))
            .Add("pid", std::int64_t{getpid()})
            .Add("title", options_.title);
        emit(line);
      }
    }
    pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;  // a signal: look at stopFd again
    if (fds[1].revents != 0) return 0;
    if (fds[0].revents & (POLLERR | POLLHUP)) return 1;
  }
}

void ProbeWindow::TakeRecord(const XClientMessageEvent& message, const Emit& emit,
                             const Clock& now) {
  const Window sender = x11::Wire32(message.data.l[0]);
  const Atom property = x11::Wire32(message.data.l[1]);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* raw = nullptr;
  // Reading with delete takes the record: the sender's property is gone
  // exactly when we have it.
  const int status = XGetWindowProperty(display_, sender, property, 0, 0x7FFFFFFF / 4, True,
                                        copyData_, &type, &format, &count, &after, &raw);
  std::unique_ptr<unsigned char, int (*)(void*)> owner(raw, &XFree);
  if (status != Success || type != copyData_ || format != 8 || after != 0 || raw == nullptr) {
    // Withdrawn by a sender that gave up waiting, or not a record at all.
    JsonLine line;
    line.Add("event", "copydata_missing")
        .AddMilliseconds("t_ms", now())
        .Add("serial", std::uint64_t{x11::Wire32(message.data.l[2])})
        .Add("sender", HexWindow(sender));
    emit(line);
    return;
  }
  const auto record = x11::DecodeCopyDataRecord(raw, count);
  if (!record) {
    JsonLine line;
    line.Add("event", "copydata_malformed")
        .AddMilliseconds("t_ms", now())
        .Add("size", std::uint64_t{count});
    emit(line);
    return;
  }
  ++records_;
  emit(DescribeCopyData(now(), sender, *record));
  Acknowledge(sender, record->serial);
  Draw();
}

void ProbeWindow::Acknowledge(Window sender, unsigned long serial) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = sender;
  event.xclient.message_type = copyDataAck_;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(window_);
  event.xclient.data.l[1] = static_cast<long>(serial);
  event.xclient.data.l[2] = 1;
  XSendEvent(display_, sender, False, NoEventMask, &event);
  XFlush(display_);
}

void ProbeWindow::Draw() {
  XClearWindow(display_, window_);
  const GC gc = DefaultGC(display_, DefaultScreen(display_));
  char status[96];
  std::snprintf(status, sizeof status, "records: %d   key messages: %d", records_, keys_);
  XDrawString(display_, window_, gc, 10, 20, status, static_cast<int>(std::string(status).size()));
  XFlush(display_);
}

}  // namespace zorvel::probe
