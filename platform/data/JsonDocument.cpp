/*
 * Turns JSON text into flat arrays and reads them back through Value handles. Parse first runs
 * FastJsonParser, which walks the text recursively and reports each key and value to a
 * JsonSaxBuilder; the builder appends to the document's nodes, strings and characters, and writes
 * a container's child list when it closes. If the fast parser gives up, the half-built arrays are
 * cleared and nlohmann's parser sends its events to a new builder of the same kind. Both routes
 * therefore give the same layout, which SameAs relies on, with the root at node 0.
 */
#include "platform/data/JsonDocument.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/FloatText.h"

namespace Engine {

// Builds the flat arrays from nlohmann's SAX events. Children of open containers wait on a stack
// (temp_) and move to kids_ in one block when their container closes, so each container's children
// are contiguous.
class JsonSaxBuilder {
public:
    using json = nlohmann::json;
    explicit JsonSaxBuilder(JsonDocument& doc) : doc_(doc) {}

    bool null() { return Add(JsonDocument::Type::Null); }
    bool boolean(bool v) {
        // Add puts the new node last, so back() is the node whose value is filled in here; the
        // number and string events work the same way.
        Add(JsonDocument::Type::Bool);
        doc_.nodes_.back().b = v;
        return true;
    }
    bool number_integer(json::number_integer_t v) {
        Add(JsonDocument::Type::Int);
        doc_.nodes_.back().i = v;
        return true;
    }
    bool number_unsigned(json::number_unsigned_t v) {
        Add(JsonDocument::Type::UInt);
        doc_.nodes_.back().u = v;
        return true;
    }
    bool number_float(json::number_float_t v, const json::string_t&) {
        Add(JsonDocument::Type::Float);
        doc_.nodes_.back().d = v;
        return true;
    }
    bool string(json::string_t& v) { return Text(v); }
    bool Text(std::string_view v) {
        Add(JsonDocument::Type::String);
        doc_.nodes_.back().a = Keep(v);
        return true;
    }
    // JSON text has no binary values, so such an event stops the parse.
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(JsonDocument::Type::Object); }
    bool key(json::string_t& k) { return Key(k); }
    bool Key(std::string_view k) {
        // A key gets no node: its string index waits on temp_, and the value's node index follows
        // it, which makes the (key, value) pairs that KeyAt and ValueAt step through.
        temp_.push_back(Keep(k));
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonDocument::Type::Array); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        std::string what = ex.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; keep "parse error at line 3, ...".
        if (auto end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos)
            what.erase(0, end + 2);
        error_ = what;
        return false;
    }

    const std::string& Error() const { return error_; }

private:
    // An open container. It is held by index because nodes_ may move its elements when it grows;
    // tempStart marks where its children begin on temp_.
    struct Frame {
        uint32_t node;
        size_t tempStart;
    };

    uint32_t Keep(std::string_view v) {
        uint32_t index = uint32_t(doc_.strings_.size());
        // Copies the characters, since the view may point into the parser's scratch buffer, which
        // the next escaped string overwrites. Offsets stay right when chars_ reallocates, where
        // pointers would not.
        doc_.strings_.push_back({uint32_t(doc_.chars_.size()), uint32_t(v.size())});
        doc_.chars_.append(v);
        return index;
    }
    bool Add(JsonDocument::Type type) {
        uint32_t index = uint32_t(doc_.nodes_.size());
        doc_.nodes_.emplace_back();
        doc_.nodes_.back().type = type;
        // The root has no open container around it, so it is on no child list; Root() finds it as
        // node 0.
        if (!stack_.empty()) temp_.push_back(index);
        return true;
    }
    bool Open(JsonDocument::Type type) {
        // 256 open containers are allowed and the next is refused. The fast parser calls this
        // before it goes deeper, so the limit bounds its recursion too.
        if (stack_.size() >= size_t(JsonDocument::kMaxDepth)) {
            error_ = "nesting deeper than " + std::to_string(JsonDocument::kMaxDepth) + " levels";
            return false;
        }
        Add(type);
        // Pushed after Add, so the container's own index lies below tempStart and belongs to its
        // parent's children.
        stack_.push_back({uint32_t(doc_.nodes_.size() - 1), temp_.size()});
        return true;
    }
    // For {"a":1,"b":[2,3]} the array closes first and kids_ becomes 3,4. The object then has
    // 0,1,1,2 waiting: key 0 with node 1, key 1 with node 2. They are appended, so the object gets
    // a = 2 and n = 2, and ValueAt(1) reads kids_[2 + 2 + 1], which is node 2, the array.
    bool Close() {
        Frame f = stack_.back();
        stack_.pop_back();
        auto& node = doc_.nodes_[f.node];
        size_t count = temp_.size() - f.tempStart;
        node.a = uint32_t(doc_.kids_.size());
        node.n = uint32_t(node.type == JsonDocument::Type::Object ? count / 2 : count);
        doc_.kids_.insert(doc_.kids_.end(), temp_.begin() + std::ptrdiff_t(f.tempStart), temp_.end());
        // Leaves the parent's waiting children, including this container's own index, on top
        // again.
        temp_.resize(f.tempStart);
        return true;
    }

    JsonDocument& doc_;
    std::vector<Frame> stack_;
    std::vector<uint32_t> temp_;
    std::string error_;
};

namespace {

// A strict JSON parser (RFC 8259, plus the // and /* */ comments nlohmann accepts) that feeds the
// same builder as nlohmann's SAX parser, several times faster: nlohmann's lexer handles every
// character through a general path and keeps a copy of each token for its messages, which made it
// most of the cost of loading a large scene. It only ever says "valid" for text that nlohmann
// accepts with the same values (fuzzed against it); on anything else it gives up and the document
// is parsed again by nlohmann, which then gives the answer and the message with line and column.
class FastJsonParser {
public:
    FastJsonParser(std::string_view text, JsonSaxBuilder& out)
        : p_(text.data()), end_(text.data() + text.size()), out_(out) {}

    bool Parse() {
        if (!Space() || !Value() || !Space()) return false;
        // Text left over after the one root value makes the parse fail.
        return p_ == end_;
    }

private:
    // Whitespace and comments. False for what only nlohmann should judge (a stray '/', a NUL in a
    // comment, an unclosed comment).
    bool Space() {
        while (p_ < end_) {
            char c = *p_;
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                ++p_;
            } else if (c == '/') {
                if (p_ + 1 >= end_) return false;
                if (p_[1] == '/') {
                    p_ += 2;
                    // Stops at the line end without taking it; the outer loop skips it as
                    // whitespace. A line comment may also end with the text.
                    while (p_ < end_ && *p_ != '\n' && *p_ != '\r') {
                        if (*p_ == '\0') return false;
                        ++p_;
                    }
                } else if (p_[1] == '*') {
                    p_ += 2;
                    while (true) {
                        if (p_ + 1 >= end_ || *p_ == '\0') return false;
                        if (p_[0] == '*' && p_[1] == '/') break;
                        ++p_;
                    }
                    p_ += 2;
                } else {
                    return false;
                }
            } else {
                return true;
            }
        }
        return true;
    }

    // Expects p_ at the value's first character, with whitespace already skipped. On success p_
    // stands just past the value; on failure it may stand anywhere, as the whole parse is then
    // given up.
    bool Value() {
        if (p_ >= end_) return false;
        switch (*p_) {
            case '{':
                return Object();
            case '[':
                return Array();
            case '"': {
                std::string_view text;
                return String(text) && out_.Text(text);
            }
            case 't':
                return Literal("true", 4) && out_.boolean(true);
            case 'f':
                return Literal("false", 5) && out_.boolean(false);
            case 'n':
                return Literal("null", 4) && out_.null();
            default:
                // Any other character lands here, and Number refuses it unless it starts with a
                // minus or a digit.
                return Number();
        }
    }

    bool Literal(const char* word, size_t n) {
        // Compares only the word's length, so "truex" passes here and fails in the caller, which
        // finds an x where a comma, a closing bracket or the end must stand.
        if (size_t(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool Object() {
        ++p_;
        // The size argument is nlohmann's mark for an unknown count; the builder ignores it and
        // counts when the container closes.
        if (!out_.start_object(std::size_t(-1)) || !Space()) return false;
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return out_.end_object();
        }
        while (true) {
            std::string_view key;
            // The key is handed over before its value is parsed, because it may be a view of
            // scratch_, which a string in the value can overwrite.
            if (p_ >= end_ || *p_ != '"' || !String(key) || !out_.Key(key)) return false;
            if (!Space() || p_ >= end_ || *p_ != ':') return false;
            ++p_;
            if (!Space() || !Value() || !Space() || p_ >= end_) return false;
            if (*p_ == '}') {
                ++p_;
                return out_.end_object();
            }
            if (*p_ != ',') return false;
            ++p_;
            // The loop goes back to demanding a quote, so a trailing comma as in {"a":1,} is
            // refused.
            if (!Space()) return false;
        }
    }

    bool Array() {
        ++p_;
        if (!out_.start_array(std::size_t(-1)) || !Space()) return false;
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return out_.end_array();
        }
        while (true) {
            // After a comma a value must follow: in [1,] the bracket reaches Number, which finds
            // no digit and fails.
            if (!Value() || !Space() || p_ >= end_) return false;
            if (*p_ == ']') {
                ++p_;
                return out_.end_array();
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!Space()) return false;
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads four hex digits and moves past them only when all are valid: 00e9 gives 14 * 16 + 9 =
    // 233.
    bool Hex4(unsigned& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            int h = Hex(p_[i]);
            if (h < 0) return false;
            out = out * 16 + unsigned(h);
        }
        p_ += 4;
        return true;
    }

    // Writes a code point as one to four bytes, six bits in each byte after the first: 0xE9
    // becomes 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
    static void Utf8(unsigned cp, std::string& s) {
        if (cp < 0x80) {
            s += char(cp);
        } else if (cp < 0x800) {
            s += char(0xC0 | (cp >> 6));
            s += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += char(0xE0 | (cp >> 12));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        } else {
            s += char(0xF0 | (cp >> 18));
            s += char(0x80 | ((cp >> 12) & 0x3F));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        }
    }

    // Length of the well-formed UTF-8 sequence at p (Unicode's table of well-formed byte
    // sequences), or 0.
    size_t Utf8Length(const char* p) const {
        // Past the end this reads as 0, which is in none of the ranges below, so a sequence cut
        // off by the end of the text is refused without reading beyond it.
        auto b = [&](size_t i) -> unsigned { return p + i < end_ ? static_cast<unsigned char>(p[i]) : 0u; };
        auto in = [](unsigned v, unsigned lo, unsigned hi) { return v >= lo && v <= hi; };
        unsigned c = b(0);
        if (in(c, 0xC2, 0xDF)) return in(b(1), 0x80, 0xBF) ? 2 : 0;
        // The second byte's range is narrower after some lead bytes: E0 and F0 would otherwise
        // allow overlong forms, ED would allow surrogates and F4 would go above U+10FFFF.
        if (c == 0xE0) return in(b(1), 0xA0, 0xBF) && in(b(2), 0x80, 0xBF) ? 3 : 0;
        if (in(c, 0xE1, 0xEC) || in(c, 0xEE, 0xEF))
            return in(b(1), 0x80, 0xBF) && in(b(2), 0x80, 0xBF) ? 3 : 0;
        if (c == 0xED) return in(b(1), 0x80, 0x9F) && in(b(2), 0x80, 0xBF) ? 3 : 0;
        if (c == 0xF0) return in(b(1), 0x90, 0xBF) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
        if (in(c, 0xF1, 0xF3))
            return in(b(1), 0x80, 0xBF) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
        if (c == 0xF4) return in(b(1), 0x80, 0x8F) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
        // Reached by stray continuation bytes, by C0 and C1, which only start overlong forms, and
        // by F5 and above.
        return 0;
    }

    // The string at p_: a view of the text itself when it has no escapes, else decoded into scratch_.
    bool String(std::string_view& out) {
        ++p_;  // the opening quote
        // Start of the stretch not yet copied. In ab\ncd, "ab" is appended at the backslash, then
        // the line feed, then run restarts at c and the closing quote appends "cd".
        const char* run = p_;
        bool escaped = false;
        std::string& s = scratch_;
        while (p_ < end_) {
            unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if (escaped) {
                    s.append(run, p_);
                    // This view lasts only until the next string with an escape, so callers must
                    // pass it on at once.
                    out = s;
                } else {
                    out = std::string_view(run, size_t(p_ - run));
                }
                ++p_;
                return true;
            }
            // Control characters must be escaped in JSON; a raw line break inside a string ends
            // the fast parse.
            if (c < 0x20) return false;
            if (c < 0x80 && c != '\\') {
                ++p_;
                continue;
            }
            if (c >= 0x80) {
                size_t n = Utf8Length(p_);
                if (n == 0) return false;
                // Checked bytes stay part of the current run and are copied with it, if at all.
                p_ += n;
                continue;
            }
            if (!escaped) {
                s.clear();
                escaped = true;
            }
            s.append(run, p_);
            // A backslash as the last character has nothing to escape.
            if (++p_ >= end_) return false;
            char e = *p_++;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    s += e;
                    break;
                case 'b':
                    s += '\b';
                    break;
                case 'f':
                    s += '\f';
                    break;
                case 'n':
                    s += '\n';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 't':
                    s += '\t';
                    break;
                case 'u': {
                    unsigned cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate alone
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned lo = 0;
                        // A high surrogate counts only with a low one escaped right after it.
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!Hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return false;
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    }
                    Utf8(cp, s);
                    break;
                }
                default:
                    return false;
            }
            run = p_;
        }
        return false;  // no closing quote
    }

    // Checks the token against JSON's number grammar first and converts it afterwards. Value has
    // made sure that there is a character at p_.
    bool Number() {
        const char* start = p_;
        bool negative = false;
        if (*p_ == '-') {
            negative = true;
            ++p_;
        }
        auto digit = [&] { return p_ < end_ && *p_ >= '0' && *p_ <= '9'; };
        if (!digit()) return false;
        // A leading zero stands alone: in 012 the number ends after the 0, and the caller then
        // refuses the 1.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (digit())
                ++p_;
        }
        // A fraction or an exponent makes the number a float even when its value is whole, so 1.0
        // is stored as Float and 1 as UInt.
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            if (!digit()) return false;
            while (digit())
                ++p_;
            whole = false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digit()) return false;
            while (digit())
                ++p_;
            whole = false;
        }
        if (whole) {
            // Like nlohmann: negative whole numbers are signed, the others unsigned; one that does
            // not fit 64 bits becomes a float.
            unsigned long long v = 0;
            bool fits = true;
            for (const char* d = start + (negative ? 1 : 0); d < p_; ++d) {
                unsigned digitValue = unsigned(*d - '0');
                // Tests before multiplying, so v can't wrap. With v at 1844674407370955161, a last
                // digit of 5 just fits and a 6 does not.
                if (v > (std::numeric_limits<unsigned long long>::max() - digitValue) / 10) {
                    fits = false;
                    break;
                }
                v = v * 10 + digitValue;
            }
            if (fits && !negative) return out_.number_unsigned(v);
            // A negative number may be one larger in size than the largest positive one; beyond
            // that it goes on to the float conversion.
            if (fits && v <= (unsigned long long)(std::numeric_limits<long long>::max()) + 1) {
                // The smallest value is given directly, since its positive counterpart does not
                // exist in long long and could not be negated.
                long long n = v == (unsigned long long)(std::numeric_limits<long long>::max()) + 1
                                  ? std::numeric_limits<long long>::min()
                                  : -(long long)v;
                return out_.number_integer(n);
            }
        }
        double d = 0;
        auto r = Base::FloatText::FromChars(start, p_, d);
        // Out of range (overflow, or underflow that nlohmann rounds to zero): let nlohmann judge.
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
        // The builder ignores the token text that nlohmann's interface passes along, so an empty
        // string will do.
        return out_.number_float(d, empty_);
    }

    const char* p_;
    const char* end_;
    JsonSaxBuilder& out_;
    std::string scratch_;
    const nlohmann::json::string_t empty_;
};

}  // namespace

// Vectors keep their capacity when cleared, so the second parser can use the room that Parse
// reserved.
void JsonDocument::Clear() {
    nodes_.clear();
    kids_.clear();
    strings_.clear();
    chars_.clear();
}

bool JsonDocument::ParseWithLibrary(std::string_view text, std::string& error) {
    Clear();
    JsonSaxBuilder builder(*this);
    // The first true makes text after the root value an error; the second lets comments through.
    bool ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder,
                                        nlohmann::json::input_format_t::json, true, true);
    if (!ok) {
        // The builder's reason is either nlohmann's message or the nesting limit.
        error = builder.Error().empty() ? std::string("not valid JSON") : builder.Error();
        // A failed parse leaves no partial document, so Root() gives an invalid Value.
        Clear();
    }
    return ok;
}

bool JsonDocument::Parse(std::string_view text, std::string& error) {
    Clear();
    // A rough guess that saves most regrowth on large files.
    nodes_.reserve(text.size() / 16 + 4);
    kids_.reserve(text.size() / 16 + 4);
    strings_.reserve(text.size() / 16 + 4);
    chars_.reserve(text.size() / 2 + 16);
    {
        JsonSaxBuilder builder(*this);
        FastJsonParser fast(text, builder);
        // On success error is left as it was. On failure the arrays hold whatever was built so
        // far, which ParseWithLibrary clears before it starts.
        if (fast.Parse()) return true;
    }
    // Not plainly valid: nlohmann decides, and words the message.
    return ParseWithLibrary(text, error);
}

bool JsonDocument::SameAs(const JsonDocument& other) const {
    // Both are built from the same kind of events, so equal documents have equal arrays.
    if (nodes_.size() != other.nodes_.size() || kids_ != other.kids_ ||
        strings_.size() != other.strings_.size())
        return false;
    // Texts are compared index by index, so equal string indices in the node and child arrays then
    // mean equal text.
    for (size_t k = 0; k < strings_.size(); ++k)
        if (std::string_view(chars_).substr(strings_[k].offset, strings_[k].length) !=
            std::string_view(other.chars_).substr(other.strings_[k].offset, other.strings_[k].length))
            return false;
    for (size_t k = 0; k < nodes_.size(); ++k) {
        const Node& a = nodes_[k];
        const Node& b = other.nodes_[k];
        // Types must match exactly: an Int 1 and a Float 1.0 count as different.
        if (a.type != b.type || a.a != b.a || a.n != b.n) return false;
        switch (a.type) {
            case Type::Bool:
                if (a.b != b.b) return false;
                break;
            case Type::Int:
                if (a.i != b.i) return false;
                break;
            case Type::UInt:
                if (a.u != b.u) return false;
                break;
            case Type::Float:
                // Compares bits rather than values, so 0.0 and -0.0 differ.
                if (std::memcmp(&a.d, &b.d, sizeof a.d) != 0) return false;
                break;
            // Nulls have no value, and strings and containers are already settled by a, n and the
            // arrays compared above.
            default:
                break;
        }
    }
    return true;
}

double JsonDocument::Value::Number() const {
    const Node& n = node();
    switch (n.type) {
        case Type::Int:
            return double(n.i);
        case Type::UInt:
            // Whole numbers beyond 2^53 may be rounded here; WholeNumber gives those that fit
            // exactly.
            return double(n.u);
        case Type::Float:
            return n.d;
        default:
            // Anything but a number reads as 0, so a caller that must tell it from a real 0 asks
            // IsNumber first.
            return 0.0;
    }
}

// Leaves out untouched when it returns false.
bool JsonDocument::Value::WholeNumber(long long& out) const {
    const Node& n = node();
    switch (n.type) {
        case Type::Int:
            out = n.i;
            return true;
        case Type::UInt:
            if (n.u > (unsigned long long)(std::numeric_limits<long long>::max())) return false;
            out = (long long)n.u;
            return true;
        case Type::Float:
            // The limit lies just under 2^63, about 9.22e18, so the cast below can't overflow.
            // Writing the test as a negated "less than" also refuses NaN. 2.0 passes as 2, while
            // 2.5 differs from its floor and fails.
            if (!(std::fabs(n.d) < 9.2e18) || std::floor(n.d) != n.d) return false;
            out = (long long)n.d;
            return true;
        default:
            return false;
    }
}

// Searches the members in file order, so the cost grows with the object's size and the first of
// two equal keys wins. Check Valid on the result before reading it, because the other accessors go
// through the document pointer, which is null for a missing key.
JsonDocument::Value JsonDocument::Value::Find(std::string_view key) const {
    if (!IsObject()) return {};
    size_t count = Size();
    for (size_t i = 0; i < count; ++i)
        if (KeyAt(i) == key) return ValueAt(i);
    return {};
}

const char* JsonDocument::Value::KindName() const {
    switch (GetType()) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "a boolean";
        case Type::Int:
        // Signed and unsigned share one wording, since the difference is only in how the value is
        // stored.
        case Type::UInt:
            return "an integer";
        case Type::Float:
            return "a number";
        case Type::String:
            return "a string";
        case Type::Array:
            return "an array";
        case Type::Object:
            return "an object";
    }
    // Gives the function a result for a type value outside the enumerators.
    return "a value";
}

}  // namespace Engine
