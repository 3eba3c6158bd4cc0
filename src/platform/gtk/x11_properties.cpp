// Xlib: reading window properties (XGetWindowProperty, XGetTextProperty,
// Xutf8TextPropertyToTextList) and turning titles into UTF-16 text.
#include "platform/gtk/x11_properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <memory>

namespace zorvel::x11 {

namespace {

// Titles and window lists are small; this bounds what a hostile or broken
// client can make us copy (in 32-bit units: 1 MiB).
constexpr long kMaxPropertyLength = 256 * 1024;

struct XFreeDeleter {
  void operator()(void* p) const {
    if (p != nullptr) XFree(p);
  }
};

// One XGetWindowProperty reply; the data is freed with the reply.
struct PropertyReply {
  int status = BadImplementation;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  std::unique_ptr<unsigned char, XFreeDeleter> data;

  // The property exists, in `wanted` type unless any type was asked for.
  bool Holds(Atom wanted) const {
    return status == Success && type != None && (wanted == AnyPropertyType || type == wanted);
  }
};

PropertyReply GetProperty(Display* display, Window window, Atom property, Atom type,
                          long length) {
  PropertyReply reply;
  unsigned long bytesAfter = 0;
  unsigned char* raw = nullptr;
  reply.status = XGetWindowProperty(display, window, property, 0, length, False, type,
                                    &reply.type, &reply.format, &reply.count, &bytesAfter, &raw);
  reply.data.reset(raw);
  return reply;
}

}  // namespace

std::vector<unsigned long> ReadProperty32(Display* display, Window window, Atom property,
                                          Atom type) {
  const PropertyReply reply = GetProperty(display, window, property, type, kMaxPropertyLength);
  std::vector<unsigned long> values;
  if (!reply.Holds(type) || reply.data == nullptr || reply.format != 32) return values;
  const auto* longs = reinterpret_cast<const unsigned long*>(reply.data.get());
  values.reserve(reply.count);
  for (unsigned long i = 0; i < reply.count; ++i) values.push_back(longs[i] & 0xFFFFFFFFUL);
  return values;
}

bool HasProperty(Display* display, Window window, Atom property, Atom type) {
  return GetProperty(display, window, property, type, 0).Holds(type);
}

std::optional<std::string> ReadProperty8(Display* display, Window window, Atom property,
                                         Atom type) {
  const PropertyReply reply = GetProperty(display, window, property, type, kMaxPropertyLength);
  if (!reply.Holds(type) || reply.format != 8) return std::nullopt;
  if (reply.data == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(reply.data.get()), reply.count);
}

namespace {

Text FromLatin1(const unsigned char* bytes, std::size_t size) {
  Text text;
  text.reserve(size);
  for (std::size_t i = 0; i < size; ++i) text.push_back(static_cast<char16_t>(bytes[i]));
  return text;
}

Text ReadWmName(Display* display, Window window, Atom utf8String) {
  XTextProperty property{};
  if (XGetTextProperty(display, window, &property, XA_WM_NAME) == 0) return Text();
  std::unique_ptr<unsigned char, XFreeDeleter> owner(property.value);
  if (property.value == nullptr || property.format != 8) return Text();
  if (property.encoding == XA_STRING) return FromLatin1(property.value, property.nitems);
  if (property.encoding == utf8String) {
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(property.value),
                                     property.nitems));
  }
  // COMPOUND_TEXT and other encodings Xlib knows how to convert.
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(display, &property, &list, &count) < Success ||
      list == nullptr) {
    return Text();
  }
  std::string utf8;
  for (int i = 0; i < count; ++i) utf8 += list[i];
  XFreeStringList(list);
  return FromUtf8(utf8);
}

}  // namespace

Text ReadWindowTitle(Display* display, Window window, Atom netWmName, Atom utf8String) {
  if (auto name = ReadProperty8(display, window, netWmName, utf8String); name && !name->empty()) {
    return FromUtf8(*name);
  }
  return ReadWmName(display, window, utf8String);
}

namespace {

// Frames are shallow; the bound keeps a deep widget tree of a program
// without a window manager from costing a walk through all of it.
constexpr int kClientSearchDepth = 3;

Window SearchClient(Display* display, Window window, Atom wmState, int depth) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
  std::unique_ptr<Window, XFreeDeleter> owner(children);
  for (unsigned int i = 0; i < count; ++i) {
    if (HasProperty(display, children[i], wmState, AnyPropertyType)) return children[i];
  }
  if (depth <= 1) return 0;
  for (unsigned int i = 0; i < count; ++i) {
    if (Window found = SearchClient(display, children[i], wmState, depth - 1)) return found;
  }
  return 0;
}

}  // namespace

Window FindClientWindow(Display* display, Window topLevel, Atom wmState) {
  if (HasProperty(display, topLevel, wmState, AnyPropertyType)) return topLevel;
  const Window client = SearchClient(display, topLevel, wmState, kClientSearchDepth);
  return client != 0 ? client : topLevel;
}

}  // namespace zorvel::x11
