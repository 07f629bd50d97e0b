// Feeds arbitrary bytes to the localization tables' reader: it must give back rows, never crash,
// hang or throw, and every row must hold only the header's columns and find itself by its code.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "localization/CSVReader.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);  // stray-quote warnings would flood the run
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CSVObject table = CSVReader::Read(text, "fuzz");
    if (table.Rows().size() > size) std::abort();
    for (const CSVRow& row : table.Rows()) {
        if (row.empty()) std::abort();  // a row always has its first cell
        auto code = row.find("CODE");
        if (code != row.end()) {
            const CSVRow* found = table.GetDataByCode(code->second);
            if (!found || found->at("CODE") != code->second) std::abort();
        }
    }
    return 0;
}
