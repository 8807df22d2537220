/*
 * Writes boxes to standard error and builds the captions and texts of runtime-error and
 * out-of-memory boxes; one shared mutex keeps boxes from different threads from interleaving.
 */
#include "app/message_box.h"

#include <cstdio>
#include <mutex>

namespace app {

namespace {
std::mutex& box_mutex() {
    static std::mutex m;
    return m;
}
} // namespace

void show_message_box(std::string_view caption, std::string_view text) {
    std::lock_guard lock(box_mutex());
    // %.*s writes exactly size() bytes, since a string_view need not end in a null.
    std::fprintf(stderr, "[%.*s]\n%.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    // The std::_Exit that follows some boxes flushes no stream.
    std::fflush(stderr);
}

std::string runtime_error_caption(unsigned number, std::string_view program) {
    return "Unhandled Error #" + std::to_string(number) + " - " + std::string(program);
}

std::string runtime_error_text(unsigned line, std::string_view message) {
    return "Line: " + std::to_string(line) + " (in main module)\n" + std::string(message) +
           "\nContinue?";
}

std::string out_of_memory_caption(unsigned number) {
    return "Critical Error #" + std::to_string(number);
}

void show_out_of_memory_box() {
    show_message_box(out_of_memory_caption(out_of_memory_number), "Out of memory");
}

} // namespace app
