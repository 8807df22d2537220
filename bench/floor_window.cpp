// The floor for the window figures of bench/run: the least a freeglut + GLEW program can do
// to show the game's kind of picture. It asks for the game's display mode, opens a 640 x 400
// window named as the game's is, uploads one 640 x 400 BGRA texture, draws it on a quad and
// swaps; every key-down uploads the other of two pictures and draws again. It runs the GL
// library as the game does, without the shader disk cache, so that both compile their shaders
// at every start: the game keeps nothing from one run to the next, and a floor that read its
// shaders back from an earlier run's cache would start faster for that alone. What the game
// takes beyond this program's start-up, key-to-picture time and memory is its own.
//
// Started by bench/run and timed from outside by latency_probe, in turn with the game, on the
// same Xvfb. Its first picture has light grey pixels in the top text row, as the game's title
// has, so that latency_probe's "title shown" is its first picture. Closing the window ends it
// with status 0.

// clang-format off
#include <GL/glew.h>
#include <GL/freeglut.h>
// clang-format on

#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/shader_disk_cache.h"

namespace {

constexpr int picture_width = 640, picture_height = 400;
constexpr int row_height = 16;
constexpr std::uint32_t light_grey = 0xFFAAAAAA, black = 0xFF000000;

// Two pictures that differ in every row but share light grey in the top one: "text" of 8 x 16
// cells, every other cell lit, shifted by one cell from one picture to the other below row 1.
std::vector<std::uint32_t> picture(bool shifted) {
    std::vector<std::uint32_t> pixels(picture_width * picture_height, black);
    for (int y = 0; y < picture_height; ++y)
        for (int x = 0; x < picture_width; ++x) {
            const int cell = x / 8 + (y >= row_height && shifted ? 1 : 0);
            if (cell % 2 == 0 && y % row_height < row_height - 2)
                pixels[static_cast<std::size_t>(y * picture_width + x)] = light_grey;
        }
    return pixels;
}

struct Floor {
    std::vector<std::uint32_t> pictures[2] = {picture(false), picture(true)};
    int shown = 0;
    int width = picture_width, height = picture_height;
    GLuint texture = 0;
};

Floor& floor_state() {
    return *static_cast<Floor*>(glutGetWindowData());
}

void upload(const Floor& floor) {
    glBindTexture(GL_TEXTURE_2D, floor.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture_width, picture_height, GL_BGRA,
                    GL_UNSIGNED_BYTE, floor.pictures[floor.shown].data());
}

// The same calls as the game's renderer in its first display mode.
void draw() {
    const Floor& floor = floor_state();
    glViewport(0, 0, floor.width, floor.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 1, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, floor.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(1, 0);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(0, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glutSwapBuffers();
}

void show_the_other_picture() {
    Floor& floor = floor_state();
    floor.shown = 1 - floor.shown;
    upload(floor);
    glutPostRedisplay();
}

} // namespace

int main(int argc, char** argv) {
    app::turn_off_shader_disk_cache();
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_MULTISAMPLE);
    if (!glutGet(GLUT_DISPLAY_MODE_POSSIBLE)) {
        std::fprintf(stderr, "floor_window: the display offers no double-buffered RGBA mode "
                             "with depth buffer and multisampling\n");
        return 1;
    }
    glutInitWindowSize(picture_width, picture_height);
    glutCreateWindow("Untitled");
    if (const GLenum glew = glewInit(); glew != GLEW_OK) {
        std::fprintf(stderr, "floor_window: GLEW: %s\n",
                     reinterpret_cast<const char*>(glewGetErrorString(glew)));
        return 1;
    }
    Floor floor;
    glutSetWindowData(&floor);
    glGenTextures(1, &floor.texture);
    glBindTexture(GL_TEXTURE_2D, floor.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture_width, picture_height, 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, nullptr);
    upload(floor);

    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutDisplayFunc(draw);
    glutReshapeFunc([](int w, int h) {
        floor_state().width = w;
        floor_state().height = h;
        glutPostRedisplay();
    });
    glutKeyboardFunc([](unsigned char, int, int) { show_the_other_picture(); });
    glutSpecialFunc([](int, int, int) { show_the_other_picture(); });
    glutMainLoop();
    return 0;
}
