// What the end-to-end tests do on the X server, one command per run: find the game's window,
// read its geometry, take screenshots, press keys through XTEST (the way a keyboard does, so
// freeglut takes them as real key presses), ask the window to close as a window manager
// would, and read a screenshot back as the text page it shows.
//
//   x11_probe find-window NAME TIMEOUT_MS
//       prints the id of a viewable top-level window named NAME once there is one
//   x11_probe class WINDOW
//       prints the instance and class names of the window's WM_CLASS, one a line
//   x11_probe geometry WINDOW
//       prints X Y WIDTH HEIGHT SCREEN_WIDTH SCREEN_HEIGHT (X and Y on the screen)
//   x11_probe move WINDOW X Y
//   x11_probe keys WINDOW KEY...
//       gives WINDOW the input focus, then presses and releases each KEY: a key symbol name
//       ("1", "Return", "F4", "Pause") after any of the prefixes "ctrl+", "alt+", "shift+"
//   x11_probe close WINDOW
//       sends the WM_DELETE_WINDOW message of the window manager protocol
//   x11_probe destroy WINDOW
//       destroys WINDOW, as a window manager's kill or `xdotool windowclose` does
//   x11_probe flood WINDOW KEY COUNT
//       gives WINDOW the input focus and presses and releases KEY (as for keys) COUNT times,
//       as fast as the server takes them; prints "flooding" once the server has taken the
//       first 1000 (or all, if fewer)
//   x11_probe shot WINDOW FILE STABLE_MS TIMEOUT_MS
//       writes the window's picture to FILE (binary PPM) once it has stayed the same for
//       STABLE_MS; on timeout writes the last picture and exits 3
//   x11_probe decode FILE
//       reads a 640 x 400 picture of light grey on black and prints "cursor ROW COLUMN" (or
//       "cursor none") and the 25 rows of text, matching each 8 x 16 cell against the glyph
//       table; a cell no glyph explains is an error. Bytes outside 32..126, and the backslash,
//       print as \xNN; trailing blanks are left out.
//   x11_probe watch-windows
//       prints "ready", then "created ID" for every window made on the screen, until standard
//       input closes
//
// DISPLAY names the server. Exit status: 0 done, 1 failed (message on standard error),
// 2 usage, 3 timeout.

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/glyphs.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct Timeout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- The X connection -------------------------------------------------------------------

// Windows come and go while we look at them; a request on one that has gone must not end
// the probe, so errors are noted and the caller asks for them.
int last_x_error = 0;
int note_x_error(Display*, XErrorEvent* error) {
    last_x_error = error->error_code;
    return 0;
}

class Connection {
  public:
    Connection() : display_(XOpenDisplay(nullptr)) {
        if (!display_) throw Failure("cannot open the display (DISPLAY is not set or not running)");
        XSetErrorHandler(note_x_error);
    }
    ~Connection() { XCloseDisplay(display_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* get() const { return display_; }
    ::Window root() const { return DefaultRootWindow(display_); }

    // Waits for every request so far and tells whether any of them failed.
    bool synced_without_error() {
        last_x_error = 0;
        XSync(display_, False);
        return last_x_error == 0;
    }

  private:
    Display* display_;
};

::Window parse_window(const char* text) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(text, &end, 0);
    if (!end || *end || id == 0) throw Failure(std::string("not a window id: ") + text);
    return id;
}

int parse_int(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end) throw Failure(std::string("not a number: ") + text);
    return static_cast<int>(value);
}

struct Geometry {
    int x, y, width, height;
};

Geometry window_geometry(Connection& x, ::Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.get(), window, &attributes)) throw Failure("no such window");
    int screen_x = 0, screen_y = 0;
    ::Window child = 0;
    XTranslateCoordinates(x.get(), window, x.root(), 0, 0, &screen_x, &screen_y, &child);
    return {screen_x, screen_y, attributes.width, attributes.height};
}

std::optional<std::string> window_name(Connection& x, ::Window window) {
    char* name = nullptr;
    if (!XFetchName(x.get(), window, &name) || !name) return std::nullopt;
    std::string result = name;
    XFree(name);
    return result;
}

// ---- Commands ---------------------------------------------------------------------------

int find_window(const std::string& name, int timeout_ms) {
    Connection x;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        ::Window root_back = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(x.get(), x.root(), &root_back, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes attributes{};
                if (!XGetWindowAttributes(x.get(), children[i], &attributes)) continue;
                if (attributes.map_state != IsViewable) continue;
                if (window_name(x, children[i]) != name) continue;
                std::printf("0x%lx\n", children[i]);
                XFree(children);
                return 0;
            }
            if (children) XFree(children);
        }
        if (Clock::now() > deadline) throw Timeout("no viewable window named \"" + name + "\"");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int print_class(::Window window) {
    Connection x;
    XClassHint hint{};
    if (!XGetClassHint(x.get(), window, &hint)) throw Failure("the window has no WM_CLASS");
    std::printf("%s\n%s\n", hint.res_name ? hint.res_name : "",
                hint.res_class ? hint.res_class : "");
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return 0;
}

int print_geometry(::Window window) {
    Connection x;
    const Geometry g = window_geometry(x, window);
    const int screen = DefaultScreen(x.get());
    std::printf("%d %d %d %d %d %d\n", g.x, g.y, g.width, g.height, DisplayWidth(x.get(), screen),
                DisplayHeight(x.get(), screen));
    return 0;
}

int move_window(::Window window, int to_x, int to_y) {
    Connection x;
    XMoveWindow(x.get(), window, to_x, to_y);
    if (!x.synced_without_error()) throw Failure("cannot move the window");
    return 0;
}

struct KeyStroke {
    std::vector<KeyCode> modifiers;
    KeyCode key;
};

KeyCode keycode_of(Connection& x, const std::string& name) {
    const KeySym symbol = XStringToKeysym(name.c_str());
    if (symbol == NoSymbol) throw Failure("unknown key symbol: " + name);
    const KeyCode code = XKeysymToKeycode(x.get(), symbol);
    if (code == 0) throw Failure("no key gives " + name);
    // We send key codes; a symbol that needs a modifier to come out would silently be another
    // key. Name the modifier with a prefix instead ("ctrl+Pause" for Ctrl+Break).
    if (XkbKeycodeToKeysym(x.get(), code, 0, 0) != symbol)
        throw Failure(name + " is not the unmodified symbol of its key; use a modifier prefix");
    return code;
}

KeyStroke parse_key(Connection& x, std::string_view key_text) {
    static const std::map<std::string_view, const char*> modifier_keys = {
        {"ctrl", "Control_L"}, {"alt", "Alt_L"}, {"shift", "Shift_L"}};
    KeyStroke press{};
    for (;;) {
        const auto plus = key_text.find('+');
        // A lone "+" (or a trailing one) is the key itself.
        if (plus == std::string_view::npos || plus + 1 == key_text.size()) break;
        const auto modifier = modifier_keys.find(key_text.substr(0, plus));
        if (modifier == modifier_keys.end())
            throw Failure("unknown modifier in " + std::string(key_text));
        press.modifiers.push_back(keycode_of(x, modifier->second));
        key_text.remove_prefix(plus + 1);
    }
    press.key = keycode_of(x, std::string(key_text));
    return press;
}

void focus_for_keys(Connection& x, ::Window window) {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(x.get(), &event_base, &error_base, &major, &minor))
        throw Failure("the server has no XTEST extension");
    // With no window manager nobody else gives the window the focus; without it the keys
    // would go to the window under the pointer.
    XSetInputFocus(x.get(), window, RevertToPointerRoot, CurrentTime);
    if (!x.synced_without_error()) throw Failure("cannot give the window the input focus");
}

void send_key(Connection& x, const KeyStroke& press) {
    for (const KeyCode modifier : press.modifiers)
        XTestFakeKeyEvent(x.get(), modifier, True, CurrentTime);
    XTestFakeKeyEvent(x.get(), press.key, True, CurrentTime);
    XTestFakeKeyEvent(x.get(), press.key, False, CurrentTime);
    for (auto m = press.modifiers.rbegin(); m != press.modifiers.rend(); ++m)
        XTestFakeKeyEvent(x.get(), *m, False, CurrentTime);
}

int press_keys(::Window window, const std::vector<std::string>& key_texts) {
    Connection x;
    std::vector<KeyStroke> presses;
    for (const std::string& key_text : key_texts) presses.push_back(parse_key(x, key_text));
    focus_for_keys(x, window);
    for (const KeyStroke& press : presses) send_key(x, press);
    if (!x.synced_without_error()) throw Failure("the server refused a key event");
    return 0;
}

int flood_keys(::Window window, const std::string& key_text, int count) {
    Connection x;
    const KeyStroke press = parse_key(x, key_text);
    focus_for_keys(x, window);
    constexpr int batch = 1000;
    for (int i = 1; i <= count; ++i) {
        send_key(x, press);
        // Now and then wait for the server, so that the requests do not pile up in memory
        // faster than it takes them.
        if (i % batch == 0 || i == count) {
            if (!x.synced_without_error()) throw Failure("the server refused a key event");
            // The keys are on their way to the window: a test can act during the flood.
            if (i == std::min(batch, count)) {
                std::puts("flooding");
                std::fflush(stdout);
            }
        }
    }
    if (!x.synced_without_error()) throw Failure("the server refused a key event");
    return 0;
}

int destroy_window(::Window window) {
    Connection x;
    XDestroyWindow(x.get(), window);
    if (!x.synced_without_error()) throw Failure("cannot destroy the window");
    return 0;
}

int close_window(::Window window) {
    Connection x;
    const Atom protocols = XInternAtom(x.get(), "WM_PROTOCOLS", False);
    const Atom delete_window = XInternAtom(x.get(), "WM_DELETE_WINDOW", False);
    // A window manager sends the message only to a window that asks for it in WM_PROTOCOLS;
    // any other window it would destroy.
    Atom* listed = nullptr;
    int count = 0;
    bool takes_part = false;
    if (XGetWMProtocols(x.get(), window, &listed, &count)) {
        for (int i = 0; i < count; ++i) takes_part = takes_part || listed[i] == delete_window;
        XFree(listed);
    }
    if (!takes_part) throw Failure("the window does not list WM_DELETE_WINDOW in WM_PROTOCOLS");

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x.get(), window, False, NoEventMask, &event);
    if (!x.synced_without_error()) throw Failure("cannot send the close request");
    return 0;
}

// ---- Pictures ---------------------------------------------------------------------------

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // 3 bytes a pixel, row by row from the top left
    bool operator==(const Picture&) const = default;
};

int lowest_bit(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++shift;
    return shift;
}

std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    const unsigned long value = (pixel & mask) >> lowest_bit(mask);
    const unsigned long top = mask >> lowest_bit(mask);
    return static_cast<std::uint8_t>(top ? value * 255 / top : 0);
}

Picture capture(Connection& x, ::Window window) {
    const Geometry g = window_geometry(x, window);
    last_x_error = 0;
    XImage* image = XGetImage(x.get(), window, 0, 0, static_cast<unsigned>(g.width),
                              static_cast<unsigned>(g.height), AllPlanes, ZPixmap);
    if (!image) {
        throw Failure("cannot read the window's picture (X error " + std::to_string(last_x_error) +
                      "): is all of the window on the screen?");
    }
    Picture picture{g.width, g.height, {}};
    picture.rgb.reserve(static_cast<std::size_t>(g.width) * g.height * 3);
    // The usual 24-bit layout is read straight from the image data: a full screen picture
    // is read many times while we wait for it to settle.
    const bool plain_24_bit = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                              image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                              image->blue_mask == 0xFF;
    for (int py = 0; py < g.height; ++py) {
        const auto* line = reinterpret_cast<const std::uint8_t*>(image->data) +
                           static_cast<std::size_t>(py) * image->bytes_per_line;
        for (int px = 0; px < g.width; ++px) {
            if (plain_24_bit) {
                const std::uint8_t* bgrx = line + px * 4;
                picture.rgb.insert(picture.rgb.end(), {bgrx[2], bgrx[1], bgrx[0]});
                continue;
            }
            const unsigned long pixel = XGetPixel(image, px, py);
            picture.rgb.push_back(channel(pixel, image->red_mask));
            picture.rgb.push_back(channel(pixel, image->green_mask));
            picture.rgb.push_back(channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

void write_ppm(const Picture& picture, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(picture.rgb.data()),
              static_cast<std::streamsize>(picture.rgb.size()));
    if (!out) throw Failure("cannot write " + path);
}

Picture read_ppm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Picture picture;
    in >> magic >> picture.width >> picture.height >> maximum;
    if (!in || magic != "P6" || maximum != 255 || picture.width <= 0 || picture.height <= 0)
        throw Failure(path + " is not a binary PPM with 8-bit channels");
    in.get(); // the one white-space byte before the pixels
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()),
            static_cast<std::streamsize>(picture.rgb.size()));
    if (!in) throw Failure(path + " ends early");
    return picture;
}

int stable_shot(::Window window, const std::string& path, int stable_ms, int timeout_ms) {
    Connection x;
    const auto start = Clock::now();
    Picture last = capture(x, window);
    auto last_change = start;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Picture now = capture(x, window);
        const auto at = Clock::now();
        if (now != last) {
            last = std::move(now);
            last_change = at;
        } else if (at - last_change >= std::chrono::milliseconds(stable_ms)) {
            write_ppm(last, path);
            return 0;
        }
        if (at - start > std::chrono::milliseconds(timeout_ms)) {
            write_ppm(last, path);
            throw Timeout("the window's picture kept changing");
        }
    }
}

// ---- Reading a picture as text ----------------------------------------------------------

constexpr int columns = 80, rows = 25, cell_width = app::glyph_width,
              cell_height = app::glyph_height;
constexpr int underline_first_row = cell_height - 2;
using Bitmap = std::array<std::uint8_t, cell_height>;

// Codes whose glyphs look alike (the blanks 0x00, 0x20 and 0xFF) are one glyph; it reads as
// its printable code when it has one.
struct GlyphIndex {
    std::map<Bitmap, unsigned char> by_shape;
    // Under the cursor only the rows above the underline show.
    std::map<std::vector<std::uint8_t>, std::vector<unsigned char>> by_top_rows;

    GlyphIndex() {
        for (int code = 0; code < 256; ++code) {
            const Bitmap shape = app::cp437_glyphs[static_cast<std::size_t>(code)];
            const auto [known, added] = by_shape.emplace(shape, static_cast<unsigned char>(code));
            const bool printable = code >= 32 && code <= 126;
            const bool known_printable = known->second >= 32 && known->second <= 126;
            if (!added && printable && !known_printable)
                known->second = static_cast<unsigned char>(code);
        }
        for (const auto& [shape, code] : by_shape)
            by_top_rows[std::vector<std::uint8_t>(shape.begin(),
                                                  shape.begin() + underline_first_row)]
                .push_back(code);
    }
};

struct CellReading {
    std::optional<unsigned char> plain;  // the glyph the cell shows, with no cursor
    std::optional<unsigned char> cursor; // the glyph under an underline cursor
};

std::string cell_name(int row, int column) {
    return "cell row " + std::to_string(row) + " column " + std::to_string(column);
}

Bitmap cell_bitmap(const Picture& picture, int row, int column) {
    Bitmap bitmap{};
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            const int px = (column - 1) * cell_width + x, py = (row - 1) * cell_height + y;
            const std::uint8_t* rgb =
                &picture.rgb[(static_cast<std::size_t>(py) * picture.width + px) * 3];
            const bool black = rgb[0] == 0x00 && rgb[1] == 0x00 && rgb[2] == 0x00;
            const bool grey = rgb[0] == 0xAA && rgb[1] == 0xAA && rgb[2] == 0xAA;
            if (!black && !grey) {
                char colour[8];
                std::snprintf(colour, sizeof colour, "%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
                throw Failure(cell_name(row, column) + ": pixel (" + std::to_string(px) + ", " +
                              std::to_string(py) + ") is " + colour +
                              ", neither black 000000 nor light grey AAAAAA");
            }
            if (grey) bitmap[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
        }
    }
    return bitmap;
}

CellReading read_cell(const GlyphIndex& glyphs, const Bitmap& bitmap, int row, int column) {
    CellReading reading;
    if (const auto plain = glyphs.by_shape.find(bitmap); plain != glyphs.by_shape.end())
        reading.plain = plain->second;
    if (bitmap[underline_first_row] == 0xFF && bitmap[underline_first_row + 1] == 0xFF) {
        const auto under = glyphs.by_top_rows.find(
            std::vector<std::uint8_t>(bitmap.begin(), bitmap.begin() + underline_first_row));
        if (under != glyphs.by_top_rows.end()) {
            if (under->second.size() > 1)
                throw Failure(cell_name(row, column) +
                              ": the cursor hides what tells several glyphs apart");
            reading.cursor = under->second.front();
        }
    }
    if (!reading.plain && !reading.cursor)
        throw Failure(cell_name(row, column) + ": no glyph matches, with or without the cursor");
    return reading;
}

int decode(const std::string& path) {
    const Picture picture = read_ppm(path);
    if (picture.width != columns * cell_width || picture.height != rows * cell_height)
        throw Failure("the picture is " + std::to_string(picture.width) + " x " +
                      std::to_string(picture.height) + ", not 640 x 400");
    const GlyphIndex glyphs;
    std::array<std::array<CellReading, columns>, rows> cells;
    std::vector<std::pair<int, int>> surely_cursor, maybe_cursor;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            CellReading& cell = cells[row - 1][column - 1];
            cell = read_cell(glyphs, cell_bitmap(picture, row, column), row, column);
            if (cell.cursor && !cell.plain) surely_cursor.emplace_back(row, column);
            if (cell.cursor && cell.plain) maybe_cursor.emplace_back(row, column);
        }
    }
    // A glyph whose bottom rows are solid looks the same with and without the cursor: it
    // decides nothing unless no other cell shows the cursor.
    std::optional<std::pair<int, int>> cursor;
    if (surely_cursor.size() > 1) {
        throw Failure("the cursor shows in more than one cell: " +
                      cell_name(surely_cursor[0].first, surely_cursor[0].second) + " and " +
                      cell_name(surely_cursor[1].first, surely_cursor[1].second));
    }
    if (surely_cursor.size() == 1) {
        cursor = surely_cursor.front();
    } else if (!maybe_cursor.empty()) {
        throw Failure("cannot tell whether the cursor is in " +
                      cell_name(maybe_cursor[0].first, maybe_cursor[0].second));
    }

    if (cursor)
        std::printf("cursor %d %d\n", cursor->first, cursor->second);
    else
        std::printf("cursor none\n");
    for (int row = 1; row <= rows; ++row) {
        std::string text;
        for (int column = 1; column <= columns; ++column) {
            const CellReading& cell = cells[row - 1][column - 1];
            const bool is_cursor = cursor && *cursor == std::pair{row, column};
            const unsigned char code = is_cursor ? *cell.cursor : *cell.plain;
            if (code >= 32 && code <= 126 && code != '\\') {
                text.push_back(static_cast<char>(code));
            } else {
                char escaped[5];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
                text += escaped;
            }
        }
        text.erase(text.find_last_not_of(' ') + 1);
        std::printf("%s\n", text.c_str());
    }
    return 0;
}

// ---- Watching for windows ---------------------------------------------------------------

int watch_windows() {
    Connection x;
    XSelectInput(x.get(), x.root(), SubstructureNotifyMask);
    if (!x.synced_without_error()) throw Failure("cannot watch the screen's windows");
    std::printf("ready\n");
    std::fflush(stdout);
    pollfd fds[2] = {{ConnectionNumber(x.get()), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        while (XPending(x.get()) > 0) {
            XEvent event;
            XNextEvent(x.get(), &event);
            if (event.type == CreateNotify) {
                std::printf("created 0x%lx\n", event.xcreatewindow.window);
                std::fflush(stdout);
            }
        }
        if (poll(fds, 2, -1) < 0) throw Failure("poll failed");
        if (fds[1].revents) {
            char byte;
            if (read(STDIN_FILENO, &byte, 1) <= 0) return 0;
        }
    }
}

int usage() {
    std::fprintf(stderr,
                 "usage: x11_probe find-window NAME TIMEOUT_MS | class WINDOW | geometry WINDOW | "
                 "move WINDOW X Y | keys WINDOW KEY... | close WINDOW | "
                 "destroy WINDOW | flood WINDOW KEY COUNT | "
                 "shot WINDOW FILE STABLE_MS TIMEOUT_MS | decode FILE | watch-windows\n");
    return 2;
}

int run(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view command = argv[1];
    const int arguments = argc - 2;
    if (command == "find-window" && arguments == 2) return find_window(argv[2], parse_int(argv[3]));
    if (command == "class" && arguments == 1) return print_class(parse_window(argv[2]));
    if (command == "geometry" && arguments == 1) return print_geometry(parse_window(argv[2]));
    if (command == "move" && arguments == 3)
        return move_window(parse_window(argv[2]), parse_int(argv[3]), parse_int(argv[4]));
    if (command == "keys" && arguments >= 2)
        return press_keys(parse_window(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
    if (command == "close" && arguments == 1) return close_window(parse_window(argv[2]));
    if (command == "destroy" && arguments == 1) return destroy_window(parse_window(argv[2]));
    if (command == "flood" && arguments == 3)
        return flood_keys(parse_window(argv[2]), argv[3], parse_int(argv[4]));
    if (command == "shot" && arguments == 4)
        return stable_shot(parse_window(argv[2]), argv[3], parse_int(argv[4]), parse_int(argv[5]));
    if (command == "decode" && arguments == 1) return decode(argv[2]);
    if (command == "watch-windows" && arguments == 0) return watch_windows();
    return usage();
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const Timeout& timeout) {
        std::fprintf(stderr, "x11_probe: timed out: %s\n", timeout.what());
        return 3;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "x11_probe: %s\n", failure.what());
        return 1;
    }
}
