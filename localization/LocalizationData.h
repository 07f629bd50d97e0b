// LocalizationData: the two tables of one language, the UI labels and the tutorial texts, read from
// the text resources "Localization/<language>/UI" and "Localization/<language>/Tutorial" (CSV files
// with a header line that has a "CODE" and a "CONTENT" column).
//
// A table that is missing from the assets loads as an empty table, with one warning naming its
// path: every lookup in it then gives the caller's default text.
#pragma once

#include <string>
#include <string_view>

#include "localization/CSVObject.h"
#include "localization/GameLanguage.h"
#include "localization/LocalizedType.h"

class LocalizationData {
public:
    // Loads both tables of the language.
    explicit LocalizationData(GameLanguage language);

    GameLanguage GetGameLanguage() const { return language; }

    // The text in column columnName of the row with code `code` in the table of `type`. When there is
    // no such row or column, logs "There is localization error. TYPE : <type> ||| CODE :<code> |||
    // COLUMN NAME : <column>" and returns defaultString; a type that names no table gives "".
    std::string GetValueByCode(LocalizedType type, std::string_view code, std::string_view defaultString,
                               std::string_view columnName) const;

    const CSVObject& Table(LocalizedType type) const {
        return type == LocalizedType::UI ? uiCSV : tutorialCSV;
    }

    // "Localization/" + language + "/" + table.
    static std::string ResourcePath(GameLanguage language, LocalizedType type);

private:
    void InitUnits();
    void InitMenu();

    GameLanguage language;
    CSVObject tutorialCSV;
    CSVObject uiCSV;
};
