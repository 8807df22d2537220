/*
 * Places the picture: the whole window, or in a kept mode the largest centred area with the
 * picture's proportions.
 */
#include "app/display_mode.h"

namespace app {

Viewport picture_viewport(DisplayMode mode, int width, int height, int picture_width,
                          int picture_height) {
    if (mode != DisplayMode::kept && mode != DisplayMode::kept_smooth) return {0, 0, width, height};
    // Compare width/height with the picture's proportions without rounding.
    const long long wide = static_cast<long long>(width) * picture_height;
    const long long tall = static_cast<long long>(height) * picture_width;
    // A 1920 x 1080 window and a 640 x 400 picture give 768000 > 691200, so w is 1728 and x is 96.
    if (wide > tall) {
        const int w = static_cast<int>(tall / picture_height);
        return {(width - w) / 2, 0, w, height};
    }
    const int h = static_cast<int>(wide / picture_width);
    return {0, (height - h) / 2, width, h};
}

} // namespace app
