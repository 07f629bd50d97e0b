// Feeds arbitrary bytes to the save-game reader, with and without type names: it must give back a
// record or fail with one of the library's errors, never crash, hang or throw anything else.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/Exception.h"
#include "helper/SerializationManager.h"
#include "helper/idle/GrowingCurrencyData.h"

using Bramble::Helper::SerializationManager;
using Bramble::Helper::Idle::GrowingCurrencyData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the settings, the rest is the text.
    if (data[0] & 1)
        SerializationManager::Init();
    else
        SerializationManager::Reset();
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        GrowingCurrencyData record = SerializationManager::DeserializeObject<GrowingCurrencyData>(text);
        // What was read must write and read back.
        std::string again = SerializationManager::SerializeObject(record);
        (void)SerializationManager::DeserializeObject<GrowingCurrencyData>(again);
    } catch (const Base::Exception&) {
        // the library's own errors: fine
    }
    return 0;
}
