// Fuzzes the message catalogue loader and the template formatting of whatever it loads: any text must
// give a catalogue or one of the library's errors.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/Exception.h"
#include "base/StringUtil.h"
#include "numerics/Resources/ResourceManager.h"

using Thistle::Numerics::Resources::ResourceManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto messages = ResourceManager::LoadMessages(text);
        for (const auto& [key, message] : messages) {
            try {
                (void)Base::StringUtil::Format(message, {"a", "b", "c", "d"});
            } catch (const Base::Exception&) {
            }
        }
    } catch (const Base::Exception&) {
    }
    return 0;
}
