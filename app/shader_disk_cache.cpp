#include "app/shader_disk_cache.h"

#include <stdlib.h> // setenv, which is POSIX

#include <cstdlib>

namespace app {

void turn_off_shader_disk_cache() {
    // The library still honours the older name when the newer one is unset.
    if (std::getenv("MESA_GLSL_CACHE_DISABLE") != nullptr) return;
    setenv("MESA_SHADER_CACHE_DISABLE", "true", /*overwrite=*/0);
}

} // namespace app
