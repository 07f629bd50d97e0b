#include "platform/system/StorageSync.h"

#include <emscripten.h>

namespace Engine {

void StorageSync::AfterWrite(const std::string&) {
    // The page's start-up script mounts the data folder on IndexedDB (web/pre.js) and keeps one copy
    // in flight at a time; it owns the copy so that hiding the page can ask for one too.
    EM_ASM({
        if (Module.beadrunnerSyncStorage) Module.beadrunnerSyncStorage();
    });
}

}  // namespace Engine
