#pragma once
// The GL library's shader disk cache, which the program goes without.
//
// Mesa keeps compiled shaders in a folder under the user's home, written by a thread of its
// own that runs at the lowest priority (SCHED_BATCH, nice 19). Ending the program waits for
// that thread twice: the driver's teardown inside glutExit waits for its queue, and the
// process is gone only once each of its threads has been given a processor to exit on. On a
// machine whose cores are all busy such a thread seldom runs, and closing the window took up
// to half a minute. The program draws one textured quad and has no shader worth keeping, so
// it does without the cache: it ends promptly on a busy machine too, and writes nothing into
// the user's home.

namespace app {

// Turns the GL library's shader disk cache off for this process, unless the environment
// already says whether to use it (the user's choice stands). main() calls it first, while the
// program has no other thread and before glutInit loads the driver, which reads the setting.
void turn_off_shader_disk_cache();

} // namespace app
