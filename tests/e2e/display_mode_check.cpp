// Says whether freeglut finds the program's display mode possible on this display, with or
// without multisampling: the end-to-end tests use it to show that the no-multisample shim
// takes away multisampling and nothing else.
//
//   display_mode_check [--multisample]     prints 1 (possible) or 0

#include <GL/freeglut.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool multisample = argc > 1 && std::strcmp(argv[1], "--multisample") == 0;
    int glut_argc = 1; // freeglut gets none of our options
    glutInit(&glut_argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH |
                        (multisample ? GLUT_MULTISAMPLE : 0));
    std::printf("%d\n", glutGet(GLUT_DISPLAY_MODE_POSSIBLE) ? 1 : 0);
    return 0;
}
