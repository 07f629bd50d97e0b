/*
 * Keeps a table's rows beside a map from code to row position, so byCode_ must be rebuilt with
 * dict; pointers handed out last until the next SetDictionary.
 */
#include "localization/CSVObject.h"

void CSVObject::SetDictionary(std::vector<CSVRow> rows) {
    dict = std::move(rows);
    byCode_.clear();
    byCode_.reserve(dict.size());
    for (size_t i = 0; i < dict.size(); ++i) {
        auto code = dict[i].find("CODE");
        if (code != dict[i].end()) byCode_.emplace(code->second, i);  // emplace keeps the first
    }
}

const CSVRow* CSVObject::GetDataByCode(std::string_view code) const {
    auto it = byCode_.find(std::string(code));
    return it == byCode_.end() ? nullptr : &dict[it->second];
}
