#pragma once
// Draws the picture: one BGRA texture on a quad under an orthographic projection. Called only
// on the window's thread, with the window's OpenGL context current.

#include <cstddef>
#include <cstdint>

#include "app/display_mode.h"

namespace app {

class Renderer {
  public:
    // After the window and GLEW are up. `framebuffer_object` tells whether
    // "GL_EXT_framebuffer_object" is there: then the window's framebuffer is bound and the
    // blend function set through extension entry points, otherwise through plain calls.
    Renderer(int picture_width, int picture_height, bool framebuffer_object);

    // Uploads a new picture (picture_width x picture_height BGRA pixels) that differs from the
    // one uploaded before only in pixels [first, end); the first upload must be whole.
    void upload(const std::uint32_t* pixels, std::size_t first, std::size_t end);
    // Draws the last picture uploaded into a window of that size.
    void draw(DisplayMode mode, int window_width, int window_height);

  private:
    enum class TextureShape { exact, padded, mipmapped };

    int picture_width_;
    int picture_height_;
    bool framebuffer_object_;
    unsigned texture_ = 0;
    TextureShape shape_ = TextureShape::exact;
    int texture_width_ = 0;
    int texture_height_ = 0;
};

} // namespace app
