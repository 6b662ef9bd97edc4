/*
 * Turns script text into a list of checked commands. ReadScript cuts the text into lines,
 * SplitScriptLine cuts a line into words, and ReadCommand matches the first word to a command and
 * fills the fields it uses, leaving the others at their defaults. Errors travel back as plain
 * messages, to which ReadScript adds the line number. Commands read before a bad line stay in the
 * result, so the error has to be looked at first.
 */
#include "engine/ScriptReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// from_chars stops at the first character it can't use, so the end test is what rejects 12x or
// 1.5. A minus sign is accepted, a plus sign is not, and a value beyond 64 bits fails through ec.
bool ParseInt(const std::string& s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The end test rejects trailing characters, as in 5s, and the finite test rejects inf, nan and
// overflow such as 1e999. The output may be overwritten even when the result is false.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty() || s.size() > 64)
        return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// Checks the words of one line and keeps the message when a check fails. There must be at least
// the command word, since Count subtracts one from the size, and Count must pass before an
// argument is read by index.
struct LineReader {
    const std::vector<std::string>& words;
    std::string error;

    // Both bounds are inclusive. For bounds 2 and 3 with one argument the message reads: expect
    // takes 2 to 3 arguments, found 1.
    bool Count(size_t min, size_t max) {
        size_t args = words.size() - 1;
        if (args >= min && args <= max)
            return true;
        error = words[0] + " takes " + (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                " argument" + (max == 1 ? "" : "s") + ", found " + std::to_string(args);
        return false;
    }
    // Magnitudes above one million are refused as well, so the cast to float can't overflow.
    bool Number(size_t i, float& out, const char* what) {
        double v;
        if (!ParseNumber(words[i], v) || std::abs(v) > 1e6) {
            error = std::string(what) + " must be a number, found \"" + words[i] + "\"";
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }
    // NaN would slip past both comparisons, but ParseNumber has already refused it.
    bool Seconds(size_t i, double& out) {
        if (!ParseNumber(words[i], out) || out < 0 || out > SCRIPT_MAX_SECONDS) {
            error = "seconds must be a number from 0 to " + std::to_string(static_cast<int>(SCRIPT_MAX_SECONDS)) +
                    ", found \"" + words[i] + "\"";
            return false;
        }
        return true;
    }
};

// The commands that take one word: a node, scene, key or file into `name`, a
// text into `text`.
struct OneWordCommand {
    std::string_view op;
    ScriptOp code;
    std::string ScriptCommand::*word;
};

constexpr OneWordCommand ONE_WORD_COMMANDS[] = {
    {"tap", ScriptOp::Tap, &ScriptCommand::name},
    {"key", ScriptOp::Key, &ScriptCommand::name},
    {"type", ScriptOp::Type, &ScriptCommand::text},
    {"expect-scene", ScriptOp::ExpectScene, &ScriptCommand::name},
    {"expect-log", ScriptOp::ExpectLog, &ScriptCommand::text},
    {"dump", ScriptOp::Dump, &ScriptCommand::name},
    {"screenshot", ScriptOp::Screenshot, &ScriptCommand::name},
};

bool ReadCommand(const std::vector<std::string>& w, ScriptCommand& c, std::string& error) {
    LineReader r{w, {}};
    const std::string& op = w[0];
    // Commands in the table are completed inside this loop; the chain below handles those with
    // other argument shapes.
    for (const OneWordCommand& command : ONE_WORD_COMMANDS)
        if (op == command.op) {
            c.op = command.code;
            if (!r.Count(1, 1)) {
                error = r.error;
                return false;
            }
            c.*command.word = w[1];
            return true;
        }
    bool ok = false;
    if (op == "frames") {
        c.op = ScriptOp::Frames;
        ok = r.Count(1, 1);
        if (ok && (!ParseInt(w[1], c.frames) || c.frames < 0 || c.frames > SCRIPT_MAX_FRAMES)) {
            r.error = "frames must be a whole number from 0 to " + std::to_string(SCRIPT_MAX_FRAMES) + ", found \"" + w[1] + "\"";
            ok = false;
        }
    } else if (op == "seconds") {
        c.op = ScriptOp::Seconds;
        ok = r.Count(1, 1) && r.Seconds(1, c.seconds);
    } else if (op == "tap-at") {
        c.op = ScriptOp::TapAt;
        ok = r.Count(2, 2) && r.Number(1, c.x1, "X") && r.Number(2, c.y1, "Y");
    } else if (op == "drag") {
        c.op = ScriptOp::Drag;
        // The first failing check stops the chain, so a later one can't replace its message.
        ok = r.Count(5, 5) && r.Number(1, c.x1, "X1") && r.Number(2, c.y1, "Y1") && r.Number(3, c.x2, "X2") &&
             r.Number(4, c.y2, "Y2") && r.Seconds(5, c.seconds);
    } else if (op == "touch") {
        c.op = ScriptOp::Touch;
        ok = r.Count(4, 4);
        if (ok && !ParseInt(w[1], c.touchId)) {
            r.error = "touch ID must be a whole number, found \"" + w[1] + "\"";
            ok = false;
        }
        if (ok) {
            const std::string& p = w[2];
            if (p == "begin") c.phase = ScriptTouchPhase::Begin;
            else if (p == "move") c.phase = ScriptTouchPhase::Move;
            else if (p == "end") c.phase = ScriptTouchPhase::End;
            else if (p == "cancel") c.phase = ScriptTouchPhase::Cancel;
            else {
                r.error = "touch phase must be begin, move, end or cancel, found \"" + p + "\"";
                ok = false;
            }
        }
        ok = ok && r.Number(3, c.x1, "X") && r.Number(4, c.y1, "Y");
    } else if (op == "expect") {
        c.op = ScriptOp::Expect;
        ok = r.Count(2, 3);
        if (ok) {
            c.name = w[1];
            const std::string& what = w[2];
            // Words wanted after the check's name: 1 for text and sprite, 0 for the others. Count
            // accepts both lengths because the right one depends on that name.
            size_t need = 0;
            if (what == "active") c.check = ScriptCheck::Active;
            else if (what == "inactive") c.check = ScriptCheck::Inactive;
            else if (what == "interactable") c.check = ScriptCheck::Interactable;
            else if (what == "not-interactable") c.check = ScriptCheck::NotInteractable;
            else if (what == "text") c.check = ScriptCheck::Text, need = 1;
            else if (what == "sprite") c.check = ScriptCheck::Sprite, need = 1;
            else {
                r.error = "expect takes active, inactive, interactable, not-interactable, text or sprite, found \"" + what + "\"";
                ok = false;
            }
            // Count has ensured three words, so the subtraction can't wrap. "expect Title text"
            // gives 0 against a need of 1 and fails.
            if (ok && w.size() - 3 != need) {
                r.error = need ? "expect " + what + " needs a value" : "expect " + what + " takes no value";
                ok = false;
            }
            if (ok && need)
                c.text = w[3];
        }
    } else if (op == "wait-log") {
        c.op = ScriptOp::WaitLog;
        ok = r.Count(2, 2) && r.Seconds(2, c.seconds);
        if (ok)
            c.text = w[1];
    } else if (op == "quit") {
        c.op = ScriptOp::Quit;
        ok = r.Count(0, 0);
    } else {
        r.error = "unknown command \"" + op + "\"";
    }
    if (!ok)
        error = r.error;
    return ok;
}

}  // namespace

// Reads one word per round of the outer loop. A # starts a comment only where a word could start,
// so a#b is one word, and a quote inside a bare word is an ordinary character. Empty quotes yield
// an empty word, which lets a script expect an empty text.
std::optional<std::vector<std::string>> SplitScriptLine(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        char ch = line[i];
        // The carriage return counts as a blank so that files with CRLF line ends read the same.
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
            continue;
        }
        if (ch == '#')
            break;
        std::string word;
        if (ch == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // An escaped n becomes a newline and any other escaped character stands for
                // itself. A backslash that ends the line is kept as it is, and the line then fails
                // for lack of a closing quote.
                if (q == '\\' && i < line.size()) {
                    char e = line[i++];
                    word += e == 'n' ? '\n' : e;
                } else {
                    word += q;
                }
            }
            if (!closed) {
                error = "a quoted text has no closing quote";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

Script ReadScript(std::string_view text) {
    Script script;
    int lineNumber = 0;
    size_t start = 0;
    // The bound is inclusive so that whatever follows the last newline still counts as a line,
    // even when empty. With no newline left, start moves past the size and ends the loop.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNumber;
        std::string error;
        auto words = SplitScriptLine(line, error);
        if (!words) {
            script.error = ScriptError{lineNumber, error};
            return script;
        }
        if (words->empty())
            continue;
        ScriptCommand c;
        c.line = lineNumber;
        // Only trailing blanks are cut from the source; indentation and a comment after the
        // command stay.
        size_t end = line.find_last_not_of(" \t\r");
        c.source = std::string(line.substr(0, end == std::string_view::npos ? 0 : end + 1));
        if (!ReadCommand(*words, c, error)) {
            script.error = ScriptError{lineNumber, error};
            return script;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}
