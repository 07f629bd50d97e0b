/*
 * Parses the text of a reference into segments plus an optional component index, and escapes names
 * so that they survive that parse. Parse is a single pass: each turn of its loop reads one name,
 * an optional [k], and then the '/', '#' or end of text that follows. It checks syntax only;
 * finding the objects is left to whoever walks the segments.
 */
#include "platform/data/ReferencePath.h"

namespace Engine {

namespace {

// Reads digits at i and leaves i on the first character after them. The caller must have just
// consumed '[' or '#', because the error message quotes the character before i. On failure out
// keeps its value.
bool ReadIndex(std::string_view text, size_t& i, int& out, std::string& error) {
    size_t start = i;
    long long v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i] - '0');
        // Checked after each digit, so v never exceeds 1000000009 before it is refused, and an
        // accepted value fits an int.
        if (v > 100000000) {
            error = "index too large";
            return false;
        }
        ++i;
    }
    if (i == start) {
        error = "expected a number after '" + std::string(1, text[start - 1]) + "'";
        return false;
    }
    out = int(v);
    return true;
}

}  // namespace

bool ReferencePath::Parse(std::string_view text, ReferencePath& out, std::string& error) {
    // Clears what an earlier parse left in out. After a failure, out may hold the segments read so
    // far.
    out = ReferencePath{};
    if (text.empty()) {
        error = "an empty path";
        return false;
    }
    size_t i = 0;
    bool leading = true;  // still in the run of "." / ".." that may open a path
    while (true) {
        Segment seg;
        bool escaped = false;
        while (i < text.size()) {
            char c = text[i];
            if (c == '\\') {
                if (i + 1 >= text.size()) {
                    error = "'\\' at the end of the path";
                    return false;
                }
                seg.name += text[i + 1];
                escaped = true;
                i += 2;
                continue;
            }
            if (c == '/' || c == '[' || c == '#') break;
            if (c == ']') {
                error = "unexpected ']'";
                return false;
            }
            seg.name += c;
            ++i;
        }
        if (seg.name.empty()) {
            error = "an empty name in the path";
            return false;
        }
        // An escape anywhere in the segment makes it a plain name. "../../Stick" gives Parent,
        // Parent, Child, while "Level/.." is refused because a name has ended the leading run.
        if (!escaped && (seg.name == "." || seg.name == "..")) {
            if (!leading) {
                error = "'" + seg.name + "' may only open a path";
                return false;
            }
            seg.step = seg.name == "." ? Step::Self : Step::Parent;
            seg.name.clear();
            out.relative = true;
        } else {
            leading = false;
        }
        if (i < text.size() && text[i] == '[') {
            if (seg.step != Step::Child) {
                error = "'.' and '..' take no index";
                return false;
            }
            ++i;
            if (!ReadIndex(text, i, seg.index, error)) return false;
            if (i >= text.size() || text[i] != ']') {
                error = "expected ']'";
                return false;
            }
            ++i;
        }
        out.segments.push_back(std::move(seg));
        if (i >= text.size()) return true;
        if (text[i] == '#') {
            ++i;
            if (!ReadIndex(text, i, out.component, error)) return false;
            if (i != text.size()) {
                error = "nothing may follow the component index";
                return false;
            }
            return true;
        }
        // Reached with another character only after an index, as in "Bead[2]x" or "Bead[2][3]"; a
        // name without one ends at '/', '#' or the end of the text.
        if (text[i] != '/') {
            error = "expected '/' after an index";
            return false;
        }
        ++i;  // past '/'
        if (i >= text.size()) {
            error = "the path ends with '/'";
            return false;
        }
    }
}

std::string ReferencePath::EscapeName(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    // One backslash is enough for "..", since Parse treats the whole segment as escaped. Other
    // names are escaped by character: "a/b[1]" becomes "a\/b\[1\]".
    if (name == "." || name == "..") out += '\\';
    for (char c : name) {
        if (c == '/' || c == '[' || c == ']' || c == '#' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace Engine
