#include "platform/system/StorageSync.h"

namespace Engine {

void StorageSync::AfterWrite(const std::string&) {
    // The file was synced and renamed into place: it lasts as it is.
}

}  // namespace Engine
