#pragma once
// Start-up's watch on the X display: a display lost at any moment of start-up ends the program
// as one lost later does, with the one line "The connection to the X display ... was lost." and
// status 1.
//
// From glutInit to the first picture, the program is mostly inside freeglut and the GL library,
// which talk to the server partly over XCB, where Xlib's handler of a broken connection never
// looks: the GL library then reads a reply that never came and faults, and freeglut reports
// what failed ("failed to open display", "Unable to create OpenGL 1.0 context") and ends the
// program in its own words. The watch opens a connection of its own first and keeps it idle;
// the server closes it when it goes, as it closes freeglut's. While the watch is on:
//
// - a SIGSEGV or SIGBUS (a reply read that never came) or a SIGPIPE (a request written to a
//   server that has gone) on any thread, with the watch's connection closed by the server, is
//   the display lost; any other goes on to the action that was there before (a core dump, a
//   sanitizer's report, the end of the program);
// - freeglut's errors and warnings, with the watch's connection closed, are the display lost;
//   any other is printed as freeglut prints it, and an error ends the program with status 1.

#include <string>

namespace app {

class StartupDisplayWatch {
  public:
    // main() makes it after XErrorHandlers and before glutInit. Opens the watch's connection
    // (DISPLAY), or ends the program with status 1 when it cannot: with the line of a lost
    // display, or one that says DISPLAY names no display. `program` (the program's file name)
    // is the name freeglut's messages carry. Blocks while the connection opens.
    explicit StartupDisplayWatch(const std::string& program);
    ~StartupDisplayWatch();
    StartupDisplayWatch(const StartupDisplayWatch&) = delete;
    StartupDisplayWatch& operator=(const StartupDisplayWatch&) = delete;

    // Ends the program with the lost line if the server has closed the watch's connection,
    // waiting a moment for that; returns otherwise. main() calls it before it reports a failure
    // of start-up that a display going away can cause. Blocks up to half a second.
    void end_now_if_lost() const;

    // Start-up is over (the window has shown its first picture): the fault handlers and
    // freeglut's message functions that were there before come back, and the watch's
    // connection closes. The window's thread, once; later calls do nothing.
    void end();

  private:
    std::string program_;
    void* display_ = nullptr; // the watch's connection, a Display*
};

} // namespace app
