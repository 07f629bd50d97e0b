#include "localization/CSVReader.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

// A pattern compiled (and JIT-compiled where the platform can) on first use and kept for the run.
class CompiledPattern {
public:
    explicit CompiledPattern(std::string_view pattern) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0, &error,
                              &offset, nullptr);
        if (!code_) {
            PCRE2_UCHAR message[256];
            pcre2_get_error_message(error, message, sizeof message);
            throw std::logic_error("CSVReader: pattern does not compile at " + std::to_string(offset) + ": " +
                                   reinterpret_cast<const char*>(message));
        }
        pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);  // the interpreter serves when JIT is missing
        match_ = pcre2_match_data_create_from_pattern(code_, nullptr);
    }
    ~CompiledPattern() {
        pcre2_match_data_free(match_);
        pcre2_code_free(code_);
    }
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;

    // The next match in text at or after start: its [begin, end), or false when there is none (or
    // the engine gives up, which these two patterns cannot make it do on any text).
    bool Next(std::string_view text, size_t start, size_t& begin, size_t& end) const {
        int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0, match_,
                             nullptr);
        if (rc < 0) return false;
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(match_);
        begin = ov[0];
        end = ov[1];
        return true;
    }

private:
    pcre2_code* code_ = nullptr;
    pcre2_match_data* match_ = nullptr;
};

const CompiledPattern& CellSeparator() {
    static const CompiledPattern pattern(CSVReader::SPLIT_RE);
    return pattern;
}

const CompiledPattern& LineSeparator() {
    static const CompiledPattern pattern(CSVReader::LINE_SPLIT_RE);
    return pattern;
}

// The pieces of `text` between the pattern's matches in `searched`, a text of the same length
// (the text itself, or a copy in which some characters are hidden from the pattern).
std::vector<std::string_view> Split(const CompiledPattern& separator, std::string_view text,
                                    std::string_view searched) {
    std::vector<std::string_view> pieces;
    size_t from = 0, begin = 0, end = 0;
    while (separator.Next(searched, from, begin, end)) {
        pieces.push_back(text.substr(from, begin - from));
        from = end;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    return Split(LineSeparator(), text, text);
}

bool IsEscapedQuote(std::string_view line, size_t i) {
    return line[i] == '"' && i > 0 && line[i - 1] == '\\';
}

// Splits one line at its separating commas. The pattern pairs quotes up to the end of the line, so
// quotes that are not meant to pair are hidden from it first, in a copy of the same length whose cut
// points are then applied to the line itself: escaped quotes (\"), and the last quote when an odd
// number remain (a stray quote would otherwise turn every comma before it into cell text).
std::vector<std::string_view> SplitCells(std::string_view line, std::string_view source, size_t lineNumber,
                                         std::string& view) {
    view.assign(line);
    size_t quotes = 0, lastQuote = 0;
    for (size_t i = 0; i < view.size(); ++i) {
        if (view[i] != '"') continue;
        if (IsEscapedQuote(line, i)) {
            view[i] = '\'';
        } else {
            ++quotes;
            lastQuote = i;
        }
    }
    if (quotes % 2 == 1) {
        view[lastQuote] = '\'';
        Engine::Log::Warning(std::string(source) + " line " + std::to_string(lineNumber) +
                             ": a quote pairs with no other (column " + std::to_string(lastQuote + 1) +
                             "); it is read as a plain character");
    }
    return Split(CellSeparator(), line, view);
}

// A cell as the table means it: quotes around it trimmed (an escaped quote at its end stays),
// backslashes dropped, then "<br>" turned into a line break.
std::string CellText(std::string_view cell) {
    size_t begin = 0, end = cell.size();
    while (begin < end && cell[begin] == '"')
        ++begin;
    while (end > begin && cell[end - 1] == '"' && !(end - 1 > begin && cell[end - 2] == '\\'))
        --end;
    std::string unescaped;
    unescaped.reserve(end - begin);
    for (size_t i = begin; i < end; ++i)
        if (cell[i] != '\\') unescaped.push_back(cell[i]);
    if (unescaped.find("<br>") == std::string::npos) return unescaped;
    std::string text;
    text.reserve(unescaped.size());
    for (size_t i = 0; i < unescaped.size(); ++i) {
        if (unescaped.compare(i, 4, "<br>") == 0) {
            text.push_back('\n');
            i += 3;
        } else {
            text.push_back(unescaped[i]);
        }
    }
    return text;
}

}  // namespace

CSVObject CSVReader::Read(std::string_view content, std::string_view source) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (content.substr(0, bom.size()) == bom) content.remove_prefix(bom.size());

    CSVObject table;
    std::vector<std::string_view> lines = SplitLines(content);
    if (lines.size() <= 1) return table;

    std::string view;
    std::vector<std::string> columns;
    for (std::string_view name : SplitCells(lines[0], source, 1, view))
        columns.emplace_back(name);

    std::vector<CSVRow> rows;
    rows.reserve(lines.size() - 1);
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        std::vector<std::string_view> cells = SplitCells(lines[i], source, i + 1, view);
        if (cells.empty() || cells[0].empty()) continue;
        if (cells.size() > columns.size())
            // Mostly a comma in a text that is not quoted: the text stops at the comma.
            Engine::Log::Warning(
                std::string(source) + " line " + std::to_string(i + 1) + ": " + std::to_string(cells.size()) +
                " cells for " + std::to_string(columns.size()) + " columns; the cells after column " +
                std::to_string(columns.size()) + " are left out (quote a text that holds a comma)");
        CSVRow row;
        for (size_t j = 0; j < columns.size() && j < cells.size(); ++j)
            row.insert_or_assign(columns[j], CellText(cells[j]));
        rows.push_back(std::move(row));
    }
    table.SetDictionary(std::move(rows));
    return table;
}
