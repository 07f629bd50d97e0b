/*
 * Converts recordings between text and InputRecording objects. Parse cuts the text into lines,
 * splits each into tokens and wraps them in a LineParser, whose checks throw with the file name
 * and line number. A line that is no header, seed, screen, prefs, frame or end line goes to
 * ParseEvent and joins the latest frame. ToText builds the same lines from the static line
 * functions, which a recorder can also call one at a time to stream a file. Load and Save put the
 * file access around Parse and ToText.
 */
#include "platform/input/InputRecording.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/FloatText.h"
#include "platform/prefs/PreferenceStore.h"

namespace Engine {

namespace {

// The shortest text that reads back as v, the same on every build.
template <class T>
std::string Number(T v) {
    return Base::FloatText::Shortest(v);
}

std::string Pos(Vector2 p) {
    return Number(p.x) + " " + Number(p.y);
}

// Holds the tokens of one line together with the checks that read them. At does not test its
// index, so Expect or a look at Count must come first. The file name is kept by reference and the
// tokens are views into the text, so both must outlive the parser.
class LineParser {
public:
    LineParser(const std::string& file, int line, std::vector<std::string_view> tokens)
        : file_(file), line_(line), tokens_(std::move(tokens)) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("input recording \"" + file_ + "\", line " + std::to_string(line_) + ": " +
                                 what);
    }
    size_t Count() const { return tokens_.size(); }
    std::string_view At(size_t i) const { return tokens_[i]; }
    // Needs exactly count tokens: with 3 expected, 2 tokens give "incomplete line" and 4 give
    // "unexpected text after the line".
    void Expect(size_t count, const char* form) const {
        if (tokens_.size() != count)
            Fail(std::string(tokens_.size() < count ? "incomplete line" : "unexpected text after the line") +
                 " (expected \"" + form + "\")");
    }
    template <class T>
    T Integer(size_t i, const char* what, T min, T max) const {
        std::string_view t = tokens_[i];
        T v{};
        auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        // The number must fill the whole token, so "12x" is refused, and so is one too large for
        // T, such as 99999999999 for an int. Both bounds are inclusive.
        if (r.ec != std::errc() || r.ptr != t.data() + t.size() || v < min || v > max)
            Fail(std::string(what) + " \"" + std::string(t) + "\" is not a whole number from " +
                 std::to_string(min) + " to " + std::to_string(max));
        return v;
    }
    template <class T = float>
    T Real(size_t i, const char* what) const {
        std::string_view t = tokens_[i];
        T v = 0;
        // The finite test keeps an infinity or a NaN out of frame times and positions, whatever
        // the text parser accepts.
        if (!Base::FloatText::Parse(t, v) || !std::isfinite(v))
            Fail(std::string(what) + " \"" + std::string(t) + "\" is not a finite number");
        return v;
    }
    Vector2 Position(size_t i) const { return {Real(i, "x"), Real(i + 1, "y")}; }

private:
    const std::string& file_;
    int line_;
    std::vector<std::string_view> tokens_;
};

// Splits at spaces and tabs, a run of them counting as one separator. The tokens point into the
// line's text and copy nothing; a blank line gives no tokens.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        // Trailing blanks bring the scan to the end with nothing found. Skipping that case means
        // no token is ever empty, which Parse relies on when it looks at the first character of
        // the first token.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Turns one event line into an InputEvent or throws. It needs at least one token, which Parse
// ensures by skipping blank lines. Each branch checks the token count before it reads the values.
InputEvent ParseEvent(const LineParser& p) {
    std::string_view kind = p.At(0);
    // A line with the kind alone, such as "key", fails here before token 1 is read. The caller
    // checks the full count afterwards.
    auto phase = [&](const char* form) {
        if (p.Count() < 2) p.Expect(2, form);
        return p.At(1);
    };
    if (kind == "key") {
        std::string_view ph = phase("key down|up <KeyCode>");
        p.Expect(3, "key down|up <KeyCode>");
        if (ph != "down" && ph != "up")
            p.Fail("a key goes \"down\" or \"up\", not \"" + std::string(ph) + "\"");
        auto key = KeyCodeFromName(p.At(2));
        if (!key || *key == KeyCode::None) p.Fail("unknown key name \"" + std::string(p.At(2)) + "\"");
        // Only a button line carries the pointer position, so pointer buttons are not accepted in
        // the key form.
        if (IsPointerKey(*key))
            p.Fail(std::string(p.At(2)) +
                   " is a pointer button: record it as \"button down|up <0-2> <x> <y>\"");
        return ph == "down" ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key);
    }
    if (kind == "button") {
        std::string_view ph = phase("button down|up <0-2> <x> <y>");
        p.Expect(5, "button down|up <0-2> <x> <y>");
        if (ph != "down" && ph != "up")
            p.Fail("a button goes \"down\" or \"up\", not \"" + std::string(ph) + "\"");
        int b = p.Integer<int>(2, "button", 0, 2);
        Vector2 pos = p.Position(3);
        return ph == "down" ? InputEvent::ButtonDown(b, pos) : InputEvent::ButtonUp(b, pos);
    }
    if (kind == "move") {
        p.Expect(3, "move <x> <y>");
        return InputEvent::PointerMove(p.Position(1));
    }
    if (kind == "touch") {
        std::string_view ph = phase("touch down|move|up <finger> <x> <y>");
        p.Expect(5, "touch down|move|up <finger> <x> <y>");
        // Negative ids are refused; the input manager uses -1 to mean that there is no finger.
        int id = p.Integer<int>(2, "finger id", 0, 1 << 30);
        Vector2 pos = p.Position(3);
        if (ph == "down") return InputEvent::TouchDown(id, pos);
        if (ph == "move") return InputEvent::TouchMove(id, pos);
        if (ph == "up") return InputEvent::TouchUp(id, pos);
        p.Fail("a touch goes \"down\", \"move\" or \"up\", not \"" + std::string(ph) + "\"");
    }
    if (kind == "resize") {
        p.Expect(3, "resize <width> <height>");
        return InputEvent::Resize(p.Integer<int>(1, "width", 1, 1 << 16),
                                  p.Integer<int>(2, "height", 1, 1 << 16));
    }
    // Fail never returns, so neither this path nor an unknown touch phase needs a return value.
    p.Fail("unknown line \"" + std::string(kind) + "\"");
}

}  // namespace

// Works as a small state machine: the magic line first, then seed, screen and the optional prefs
// in any order, each at most once and before the first frame, then the frames with their events,
// then end. Blank and comment lines are skipped even after end, but still counted, so messages
// give the line number an editor shows.
InputRecording InputRecording::Parse(std::string_view text, const std::string& fileName) {
    InputRecording rec;
    bool header = false, haveSeed = false, haveScreen = false, havePrefs = false, ended = false;
    int version = 0;
    int line = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // The last line may lack its newline. It then runs to the end of the text, and pos moves
        // there too, which ends the loop.
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++line;
        // Windows line ends leave a carriage return behind, which would otherwise stick to the
        // last token and spoil its number or name.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::vector<std::string_view> tokens = Tokens(raw);
        if (tokens.empty() || tokens[0].front() == '#') continue;
        LineParser p(fileName, line, tokens);
        std::string_view kind = p.At(0);

        if (!header) {
            if (kind != kMagic)
                p.Fail("not an input recording (it must start with \"" + std::string(kMagic) + " " +
                       std::to_string(kVersion) + "\")");
            p.Expect(2, "beadrunner-input <version>");
            // The wide range lets a newer file, say version 4, reach the clearer message below
            // instead of failing as a bad number.
            version = p.Integer<int>(1, "version", 1, 1 << 20);
            if (version > kVersion)
                p.Fail("version " + std::to_string(version) +
                       " is not supported (this build reads versions 1 to " + std::to_string(kVersion) + ")");
            header = true;
            continue;
        }
        if (ended) p.Fail("text after the \"end\" line");
        if (kind == "seed") {
            if (haveSeed) p.Fail("a second \"seed\" line");
            if (!rec.frames.empty()) p.Fail("\"seed\" must come before the first frame");
            p.Expect(2, "seed <number>");
            rec.seed = p.Integer<uint32_t>(1, "seed", 0, UINT32_MAX);
            haveSeed = true;
        } else if (kind == "screen") {
            if (haveScreen) p.Fail("a second \"screen\" line (a size change within the run is \"resize\")");
            if (!rec.frames.empty()) p.Fail("\"screen\" must come before the first frame");
            p.Expect(3, "screen <width> <height>");
            rec.screenWidth = p.Integer<int>(1, "width", 1, 1 << 16);
            rec.screenHeight = p.Integer<int>(2, "height", 1, 1 << 16);
            haveScreen = true;
        } else if (kind == "prefs") {
            if (havePrefs) p.Fail("a second \"prefs\" line");
            if (!rec.frames.empty()) p.Fail("\"prefs\" must come before the first frame");
            // The rest of the line, blanks inside strings and all.
            std::string_view json = raw.substr(raw.find("prefs") + 5);
            // The JSON goes through a temporary store, which gives a reason when it refuses it.
            // What is kept is the store's own text, not the line as written.
            PreferenceStore check("", false);
            std::string why;
            if (!check.Replace(json, &why)) p.Fail("the preferences are not usable: " + why);
            rec.preferences = check.ToText();
            havePrefs = true;
        } else if (kind == "frame") {
            // A missing prefs line is no error here; the preferences then keep their default of
            // "{}".
            if (!haveSeed || !haveScreen)
                p.Fail("the first frame comes before the \"seed\" and \"screen\" lines");
            p.Expect(2, "frame <seconds>");
            // Before version 3 the world ran on float frame times, and the file held those.
            double dt =
                version >= 3 ? p.Real<double>(1, "frame time") : double(p.Real<float>(1, "frame time"));
            // A frame time of zero is accepted.
            if (dt < 0) p.Fail("frame time " + std::string(p.At(1)) + " is negative");
            rec.frames.push_back({dt, {}});
        } else if (kind == "end") {
            // Even a recording of no frames says where it ran: a replay sets up its seed and screen.
            if (!haveSeed || !haveScreen)
                p.Fail("the \"end\" line comes before the \"seed\" and \"screen\" lines");
            p.Expect(2, "end <frame count>");
            size_t n = p.Integer<size_t>(1, "frame count", 0, SIZE_MAX);
            // An "end 5" after 4 frames is refused, which catches frame lines lost from the middle
            // of a file whose end line is intact.
            if (n != rec.frames.size())
                p.Fail("the \"end\" line counts " + std::to_string(n) + " frames but the file holds " +
                       std::to_string(rec.frames.size()));
            ended = true;
        } else {
            // Every other keyword lands here, and ParseEvent refuses those it does not know. An
            // event belongs to the nearest frame line above it, so without a frame there is
            // nothing for back() to return.
            if (rec.frames.empty()) p.Fail("an input event before the first \"frame\" line");
            rec.frames.back().events.push_back(ParseEvent(p));
        }
    }
    if (!ended) {
        std::string what = header ? "the recording stops without its \"end\" line: the file is truncated"
                                  : "the file is empty: it is not an input recording";
        throw std::runtime_error("input recording \"" + fileName + "\", line " + std::to_string(line + 1) +
                                 " (the end of the file): " + what);
    }
    return rec;
}

InputRecording InputRecording::Load(const std::string& path) {
    // A folder is tested for first because some platforms open it like a file and fail only on
    // reading. With ec the test itself does not throw.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw std::runtime_error("input recording \"" + path + "\" is a folder, not a recording file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("input recording \"" + path + "\" cannot be opened");
    std::ostringstream text;
    // An empty file sets the fail flag of text, not of in, so it gets past the check below and
    // Parse reports it as empty.
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("input recording \"" + path + "\" cannot be read");
    return Parse(text.str(), path);
}

// Joins four lines and leaves the last without a line end, so the caller adds it. The preferences
// must be a single line, because Parse would read anything after a break as a new item.
std::string InputRecording::HeaderLines(uint32_t seed, int screenWidth, int screenHeight,
                                        std::string_view preferences) {
    return std::string(kMagic) + " " + std::to_string(kVersion) + "\nseed " + std::to_string(seed) +
           "\nscreen " + std::to_string(screenWidth) + " " + std::to_string(screenHeight) + "\nprefs " +
           std::string(preferences);
}

std::string InputRecording::FrameLine(double deltaTime) {
    return "frame " + Number(deltaTime);
}

// Writes each type in the form ParseEvent reads, so the two must change together. A type without a
// case becomes a comment line, which Parse skips.
std::string InputRecording::EventLine(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown:
            return "key down " + std::string(KeyCodeName(e.key));
        case InputEventType::KeyUp:
            return "key up " + std::string(KeyCodeName(e.key));
        case InputEventType::ButtonDown:
            return "button down " + std::to_string(e.index) + " " + Pos(e.position);
        case InputEventType::ButtonUp:
            return "button up " + std::to_string(e.index) + " " + Pos(e.position);
        case InputEventType::PointerMove:
            return "move " + Pos(e.position);
        case InputEventType::TouchDown:
            return "touch down " + std::to_string(e.index) + " " + Pos(e.position);
        case InputEventType::TouchMove:
            return "touch move " + std::to_string(e.index) + " " + Pos(e.position);
        case InputEventType::TouchUp:
            return "touch up " + std::to_string(e.index) + " " + Pos(e.position);
        case InputEventType::Resize:
            return "resize " + std::to_string(e.width) + " " + std::to_string(e.height);
    }
    return "# unknown event";
}

std::string InputRecording::EndLine(size_t frameCount) {
    return "end " + std::to_string(frameCount);
}

// Writes the current version whatever was loaded: a version 1 recording comes out as version 3,
// with a prefs line and its float times written as doubles.
std::string InputRecording::ToText() const {
    std::string out = HeaderLines(seed, screenWidth, screenHeight, preferences) + "\n";
    for (const RecordedFrame& f : frames) {
        out += FrameLine(f.deltaTime) + "\n";
        for (const InputEvent& e : f.events)
            out += EventLine(e) + "\n";
    }
    out += EndLine(frames.size()) + "\n";
    return out;
}

// A stream that could not be opened or written stays failed, so the one test after the flush
// covers every step before it.
void InputRecording::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ToText();
    out.flush();
    if (!out) throw std::runtime_error("input recording \"" + path + "\" cannot be written");
}

}  // namespace Engine
