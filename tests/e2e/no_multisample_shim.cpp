// Loaded with LD_PRELOAD, makes the display look as if it offered no multisampled frame buffer
// configuration, and changes nothing else.
//
// freeglut asks glXChooseFBConfig both when the program tests its display mode and when it
// opens the window, and takes the first config returned. The wrapper hands the request to the
// real function and drops every config with sample buffers from the answer; a request that
// asks for sample buffers or samples then gets none.
//
// With NO_MULTISAMPLE_SHIM_LOG set to a file name, each request's attribute list and the
// number of configs kept are appended to that file, which shows what the program asked for.

#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using ChooseFBConfig = GLXFBConfig* (*)(Display*, int, const int*, int*);
using GetFBConfigAttrib = int (*)(Display*, GLXFBConfig, int, int*);

template <typename Function> Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool has_sample_buffers(Display* display, GLXFBConfig config) {
    static const auto get_attrib = real<GetFBConfigAttrib>("glXGetFBConfigAttrib");
    int sample_buffers = 0;
    int samples = 0;
    if (get_attrib(display, config, GLX_SAMPLE_BUFFERS, &sample_buffers) != Success) return false;
    if (get_attrib(display, config, GLX_SAMPLES, &samples) != Success) return false;
    return sample_buffers > 0 || samples > 0;
}

void log_request(const int* attributes, int returned, int kept) {
    const char* path = std::getenv("NO_MULTISAMPLE_SHIM_LOG");
    if (!path || !*path) return;
    FILE* log = std::fopen(path, "a");
    if (!log) return;
    std::fputs("glXChooseFBConfig", log);
    for (const int* a = attributes; a && *a != None; a += 2)
        std::fprintf(log, " 0x%x=%d", static_cast<unsigned>(a[0]), a[1]);
    std::fprintf(log, " -> %d kept of %d\n", kept, returned);
    std::fclose(log);
}

} // namespace

extern "C" GLXFBConfig* glXChooseFBConfig(Display* display, int screen, const int* attributes,
                                          int* count) {
    static const auto choose = real<ChooseFBConfig>("glXChooseFBConfig");
    int returned = 0;
    GLXFBConfig* configs = choose(display, screen, attributes, &returned);
    std::vector<GLXFBConfig> kept;
    for (int i = 0; configs && i < returned; ++i)
        if (!has_sample_buffers(display, configs[i])) kept.push_back(configs[i]);
    log_request(attributes, returned, static_cast<int>(kept.size()));
    if (configs) XFree(configs);
    if (count) *count = static_cast<int>(kept.size());
    if (kept.empty()) return nullptr;

    // The caller frees the list with XFree, which is free().
    auto* list = static_cast<GLXFBConfig*>(std::malloc(kept.size() * sizeof(GLXFBConfig)));
    if (!list) {
        if (count) *count = 0;
        return nullptr;
    }
    for (std::size_t i = 0; i < kept.size(); ++i) list[i] = kept[i];
    return list;
}
