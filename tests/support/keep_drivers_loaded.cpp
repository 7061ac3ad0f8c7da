// Mesa unloads its GL driver when a test's window closes. Allocations the driver keeps
// for the life of the process are then reported by the leak checker against an
// unknown module, which no suppression can name. Holding the driver libraries loaded
// for the whole run keeps their names on those reports (see tools/lsan.supp).
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepDriversLoaded {
    KeepDriversLoaded() {
        for (const char* lib : {"libGLX_mesa.so.0", "swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);  // a library that is not there is no loss
    }
};

const KeepDriversLoaded keep;

}  // namespace
