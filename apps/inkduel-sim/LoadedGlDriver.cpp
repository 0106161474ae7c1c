#include "apps/inkduel-sim/LoadedGlDriver.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backends/headless/EglContext.h"

LoadedGlDriver::LoadedGlDriver() {
    // As the players run it: the rasterizer on the calling thread, so no driver thread is left at the fork.
    setenv("LP_NUM_THREADS", "0", 0);
    std::string error;
    std::unique_ptr<engine::EglContext> context = engine::EglContext::Create(16, 16, error);
    if (!context) return;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* kept) {
            if (info->dlpi_name && *info->dlpi_name)
                if (void* handle = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD))
                    static_cast<std::vector<void*>*>(kept)->push_back(handle);
            return 0;
        },
        &libraries_);
    // The display the players will open is closed, so none inherits its state.
    context.reset();
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay)
        eglTerminate(getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr));
}

LoadedGlDriver::~LoadedGlDriver() {
    for (void* handle : libraries_) dlclose(handle);
}
