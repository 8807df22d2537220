#pragma once
// The five display modes that Alt+Enter steps through, and where the picture goes in each.

namespace app {

enum class DisplayMode { window, stretched, stretched_smooth, kept, kept_smooth };

inline DisplayMode next_display_mode(DisplayMode mode) {
    switch (mode) {
    case DisplayMode::window: return DisplayMode::stretched;
    case DisplayMode::stretched: return DisplayMode::stretched_smooth;
    case DisplayMode::stretched_smooth: return DisplayMode::kept;
    case DisplayMode::kept: return DisplayMode::kept_smooth;
    case DisplayMode::kept_smooth: return DisplayMode::window;
    }
    return DisplayMode::window;
}

inline bool is_full_screen(DisplayMode mode) {
    return mode != DisplayMode::window;
}
inline bool is_smoothed(DisplayMode mode) {
    return mode == DisplayMode::stretched_smooth || mode == DisplayMode::kept_smooth;
}

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Viewport&) const = default;
};

// The part of a window of `width` x `height` that the picture fills: all of it, or the
// largest area with the picture's proportions, centred, with bars at two sides.
Viewport picture_viewport(DisplayMode mode, int width, int height, int picture_width,
                          int picture_height);

} // namespace app
