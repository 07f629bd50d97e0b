// CSVReader: turns the text of a comma-separated table (a header line of column names, then one
// row a line) into a CSVObject. Cells may be quoted to hold commas; "<br>" in a cell is a line
// break and a backslash escapes the character after it.
//
// What a table may hold, and what becomes of it:
//   - lines end in CR LF, LF CR, LF or CR; a UTF-8 byte-order mark before the header is dropped;
//   - the header's cells, exactly as written, are the column names (a repeated name: the later
//     cell wins); a short line lacks the later columns, and cells beyond the names are left out
//     with a warning naming the line (mostly a text with a comma that is not quoted);
//   - a line that is blank or whose first cell is empty is skipped;
//   - every cell is text as written: leading and trailing quotes go (not an escaped \" at the end),
//     backslashes go, "<br>" becomes LF; "007", "1,000" and "1.50" stay as they are;
//   - a quote that pairs with none (a stray one) is taken as a plain character, so it cannot pull
//     the commas after it into one cell; the line is still read, with a warning naming it.
#pragma once

#include <string_view>

#include "localization/CSVObject.h"

class CSVReader {
public:
    // The cell separator: a comma followed by an even number of quotes up to the end of the line,
    // that is, a comma outside quotes.
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    // The line separator; its alternatives are tried in this order at each position.
    static constexpr std::string_view LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
    // What is trimmed from both ends of a cell.
    static constexpr std::string_view TRIM_CHARS = "\"";

    // The table's rows. `source` names the table in warnings (a resource path); never throws.
    static CSVObject Read(std::string_view content, std::string_view source = "CSV text");
};
