#include "screen/screen.h"

#include <cmath>
#include <cstdio>

namespace screen {

std::string number_text(float number) {
    // The game's numbers are whole; a non-negative one gets a leading blank. A float past the
    // 64-bit range (a scenario can set one) has all its digits written out instead of a
    // rounding that such a number cannot survive.
    char buffer[64];
    if (std::fabs(number) < 9e18f) {
        const long long whole = std::llround(number);
        std::snprintf(buffer, sizeof buffer, whole >= 0 ? " %lld " : "%lld ", whole);
    } else {
        std::snprintf(buffer, sizeof buffer, number >= 0 ? " %.0f " : "%.0f ",
                      static_cast<double>(number));
    }
    return buffer;
}

std::string key_text(Key key) {
    if (key.character != 0) return std::string(1, static_cast<char>(key.character));
    return std::string{'\0', static_cast<char>(key.scan_code)};
}

void Screen::print_row(std::initializer_list<PrintItem> items) {
    TextPage& page = runtime_.page();
    for (const PrintItem& item : items) {
        if (const auto* text = std::get_if<std::string_view>(&item.value()))
            page.put_item(*text);
        else
            page.put_item(number_text(std::get<float>(item.value())));
    }
    page.end_row();
    runtime_.step();
}

void Screen::clear_screen() {
    runtime_.page().clear();
    runtime_.step();
}

std::string Screen::poll_key() {
    const auto key = runtime_.keys().pop();
    runtime_.step();
    return key ? key_text(*key) : std::string();
}

void Screen::wait_key() {
    runtime_.wait_for_key_down(std::nullopt);
    runtime_.step();
}

void Screen::pause_seconds(float seconds) {
    runtime_.wait_for_key_down(std::llround(static_cast<double>(seconds) * 1000.0));
    runtime_.step();
}

float Screen::roll(int n) {
    RandomSource& random = runtime_.random();
    random.reseed(static_cast<double>(runtime_.time_of_day()));
    const double result = std::floor(random.draw() * n);
    runtime_.step();
    return static_cast<float>(result);
}

} // namespace screen
