// CSVObject: the rows of one comma-separated table, in the table's order, each a map from column
// name to the cell's text, found by their "CODE" cell.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One row: column name -> the cell's text exactly as the table holds it ("007" stays "007").
using CSVRow = std::map<std::string, std::string, std::less<>>;

class CSVObject {
public:
    // Replaces the rows (and the index of their codes).
    void SetDictionary(std::vector<CSVRow> rows);
    const std::vector<CSVRow>& Rows() const { return dict; }

    // The first row, in table order, whose "CODE" cell is `code`; nullptr when none is.
    const CSVRow* GetDataByCode(std::string_view code) const;

    // Kept for games that call it while trying tables out; it does nothing.
    void Test() {}

private:
    std::vector<CSVRow> dict;
    // Code -> position of the first row with that code: labels look texts up on every language
    // change, so the lookup does not walk the table.
    std::unordered_map<std::string, size_t> byCode_;
};
