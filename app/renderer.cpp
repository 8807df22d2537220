/*
 * Draws the picture into the window with fixed-function OpenGL. The constructor, with a GL context
 * current, picks a texture layout the driver accepts. upload copies the changed pixel rows into
 * that texture, or rebuilds all mipmap levels. draw clears the window and samples the picture part
 * of the texture over the viewport the display mode chooses.
 */
#include "app/renderer.h"

#include <algorithm>

// clang-format off
#include <GL/glew.h>
#include <GL/glu.h>
// clang-format on

namespace app {

namespace {

// Doubles from 1 until n is reached: 640 gives 1024 and 400 gives 512; any n of 1 or less gives 1.
int power_of_two_at_least(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// Makes room for a texture of that size; false when the driver refuses it.
bool allocate_texture(int width, int height) {
    // Drains errors left by earlier calls, so the check after the allocation sees only its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    return glGetError() == GL_NO_ERROR;
}

} // namespace

Renderer::Renderer(int picture_width, int picture_height, bool framebuffer_object)
    : picture_width_(picture_width), picture_height_(picture_height),
      framebuffer_object_(framebuffer_object) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // A 640 x 400 texture first; padded to powers of two when the driver refuses it; scaled
    // by GLU's mipmap builder when that fails too.
    if (allocate_texture(picture_width, picture_height)) {
        shape_ = TextureShape::exact;
        texture_width_ = picture_width;
        texture_height_ = picture_height;
    } else if (allocate_texture(power_of_two_at_least(picture_width),
                                power_of_two_at_least(picture_height))) {
        shape_ = TextureShape::padded;
        texture_width_ = power_of_two_at_least(picture_width);
        texture_height_ = power_of_two_at_least(picture_height);
    } else {
        shape_ = TextureShape::mipmapped;
        texture_width_ = picture_width;
        texture_height_ = picture_height;
    }
}

void Renderer::upload(const std::uint32_t* pixels, std::size_t first, std::size_t end) {
    // An empty span leaves the texture, mipmaps included, as it was.
    if (first >= end) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (shape_ == TextureShape::mipmapped) {
        // Every level is made from the whole picture.
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA8, picture_width_, picture_height_, GL_BGRA,
                          GL_UNSIGNED_BYTE, pixels);
        return;
    }
    // Only the pixel rows that hold a change: a key's answer is a row or a few.
    const auto width = static_cast<std::size_t>(picture_width_);
    // With width 640, first 1280 and end 12800 give rows 2 to 19; the end rounds up to a whole row
    // and is capped at the picture height.
    const std::size_t top = first / width;
    const std::size_t bottom =
        std::min((end + width - 1) / width, static_cast<std::size_t>(picture_height_));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(top), picture_width_,
                    static_cast<GLsizei>(bottom - top), GL_BGRA, GL_UNSIGNED_BYTE,
                    pixels + top * width);
}

void Renderer::draw(DisplayMode mode, int window_width, int window_height) {
    if (framebuffer_object_) {
        // Targets the window's own framebuffer; the blend factors let the picture replace what
        // lies beneath.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glBlendFuncSeparateEXT(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    } else {
        glBlendFunc(GL_ONE, GL_ZERO);
    }
    glViewport(0, 0, window_width, window_height);
    glClearColor(0, 0, 0, 1);
    // The whole window is cleared first, so the bars beside a kept picture are black.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Viewport v =
        picture_viewport(mode, window_width, window_height, picture_width_, picture_height_);
    glViewport(v.x, v.y, v.width, v.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Maps the unit square to the viewport with y growing downward, so the picture's first row
    // shows at the top.
    glOrtho(0, 1, 1, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const bool mipmapped = shape_ == TextureShape::mipmapped;
    // Nearest keeps the glyphs' pixels sharp; linear blends them when the picture is scaled.
    const GLint magnify = is_smoothed(mode) ? GL_LINEAR : GL_NEAREST;
    const GLint minify =
        mipmapped ? (is_smoothed(mode) ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                  : magnify;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

    // A padded texture is sampled only over its picture part: 640/1024 gives 0.625 and 400/512
    // gives 0.78125; otherwise both are 1.
    const float s = static_cast<float>(picture_width_) / static_cast<float>(texture_width_);
    const float t = static_cast<float>(picture_height_) / static_cast<float>(texture_height_);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(s, 0);
    glVertex2f(1, 0);
    glTexCoord2f(s, t);
    glVertex2f(1, 1);
    glTexCoord2f(0, t);
    glVertex2f(0, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

} // namespace app
