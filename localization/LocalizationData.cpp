/*
 * Loads one language's tutorial and UI tables as the object is constructed and answers text
 * lookups from them. The language and the table type together give a resource path, whose text
 * CSVReader parses. A lookup then narrows down by type, code and column name, and falls back to
 * the caller's default.
 */
#include "localization/LocalizationData.h"

#include <optional>

#include "localization/CSVReader.h"
#include "platform/core/Log.h"
#include "platform/system/Resources.h"

namespace {

CSVObject LoadTable(const std::string& path) {
    std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) {
        Engine::Log::Warning("Localization table \"" + path + "\" is not among the assets (" +
                             Engine::Resources::Root() + "); its texts show their defaults");
        return {};
    }
    return CSVReader::Read(*text, path);
}

}  // namespace

LocalizationData::LocalizationData(GameLanguage language) : language(language) {
    InitUnits();
    InitMenu();
}

void LocalizationData::InitUnits() {
    tutorialCSV = LoadTable(ResourcePath(language, LocalizedType::Tutorial));
}

void LocalizationData::InitMenu() {
    uiCSV = LoadTable(ResourcePath(language, LocalizedType::UI));
}

std::string LocalizationData::ResourcePath(GameLanguage language, LocalizedType type) {
    return "Localization/" + std::string(NameOf(language)) + "/" + NameOf(type);
}

std::string LocalizationData::GetValueByCode(LocalizedType type, std::string_view code,
                                             std::string_view defaultString,
                                             std::string_view columnName) const {
    const CSVObject* table = nullptr;
    if (type == LocalizedType::UI)
        table = &uiCSV;
    else if (type == LocalizedType::Tutorial)
        table = &tutorialCSV;
    else
        return "";
    if (const CSVRow* row = table->GetDataByCode(code)) {
        // A line shorter than the header leaves its later columns out of the row, so this can fail
        // although the code exists. A cell that is present but empty counts as found: it gives ""
        // and not defaultString.
        auto cell = row->find(columnName);
        if (cell != row->end()) return cell->second;
    }
    Engine::Log::Warning("There is localization error. TYPE : " + NameOf(type) +
                         " ||| CODE :" + std::string(code) + " ||| COLUMN NAME : " + std::string(columnName));
    return std::string(defaultString);
}
