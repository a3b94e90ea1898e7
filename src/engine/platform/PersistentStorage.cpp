#include "engine/platform/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

void PersistentStorage::Flush() {
#ifdef __EMSCRIPTEN__
    // The page's script (quarn-pre.js) mounts the data folder and owns the copying.
    EM_ASM({
        if (Module.quarnFlushSaves) {
            Module.quarnFlushSaves();
        }
    });
#endif
}

} // namespace Engine
