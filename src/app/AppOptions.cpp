/*
 * Turns the argument list into an AppOptions or into one line of error text. ParseAppOptions walks
 * the arguments once, finds each flag's value and hands it to a small parser for its kind; the
 * first bad argument ends the walk. Rules that join two flags are checked after the loop, so the
 * order of flags does not matter. A caller must look at the error first, as the options may be
 * half filled when it is set.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>

namespace {

// The end check refuses trailing text, and from_chars takes no leading space or plus sign, so
// "5px", " 5" and "+5" all fail. A number too large for long long fails through ec. When the range
// test fails, out has already been overwritten.
bool ParseInt(const std::string& s, long long min, long long max, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= min && out <= max;
}

// "540x960" is split at the first x; "540x960x2" fails because "960x2" is not a number. The
// outputs are set only when both halves hold, so a bad value leaves them as they were.
bool ParseWindow(const std::string& v, int& w, int& h) {
    size_t x = v.find('x');
    long long a, b;
    if (x == std::string::npos || !ParseInt(v.substr(0, x), 16, 16384, a) || !ParseInt(v.substr(x + 1), 16, 16384, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

bool ParseSafeArea(const std::string& v, Rect& r) {
    long long parts[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        size_t comma = v.find(',', start);
        // A comma must follow each of the first three numbers and must not follow the fourth.
        // "0,88,0" fails at i = 2, where no comma is found, and "0,88,0,34,5" fails at i = 3,
        // where one is.
        if ((i < 3) == (comma == std::string::npos))
            return false;
        std::string part = v.substr(start, i < 3 ? comma - start : std::string::npos);
        if (!ParseInt(part, 0, 16384, parts[i]))
            return false;
        start = comma + 1;
    }
    r = {static_cast<float>(parts[0]), static_cast<float>(parts[1]), static_cast<float>(parts[2]),
         static_cast<float>(parts[3])};
    return true;
}

// One language code or several joined by commas, at most 16.
bool ValidRoute(const std::string& v) {
    static const char* const codes[] = {"en", "ru", "de", "ua", "es"};
    size_t start = 0, count = 0;
    while (true) {
        const size_t comma = v.find(',', start);
        const std::string code = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // An empty code is not in the list, so "", "en," and "en,,ru" are refused. Repeats are
        // allowed, and each counts towards the 16.
        if (std::find(std::begin(codes), std::end(codes), code) == std::end(codes) || ++count > 16)
            return false;
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

}  // namespace

const char* const APP_USAGE =
    "usage: crossword-game [--data-dir DIR] [--assets DIR] [--window WxH] [--headless | --offscreen]\n"
    "                      [--safe-area L,T,R,B] [--now YYYY-MM-DDTHH:MM:SS] [--settings FILE]\n"
    "                      [--seed N] [--script FILE | --autoplay LEVELS [--autoplay-language CODE[,CODE...]]]\n";

AppOptionsResult ParseAppOptions(const std::vector<std::string>& args, const std::filesystem::path& defaultAssets) {
    AppOptionsResult r;
    AppOptions& o = r.options;
    o.assetsDir = defaultAssets;
    // A flag whose branch below reads *value must be listed here; otherwise it would get there
    // with an empty optional.
    static const char* const withValue[] = {"--data-dir", "--assets", "--window", "--safe-area", "--now",
                                            "--settings", "--seed", "--script", "--autoplay",
                                            "--autoplay-language"};
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        // The split is at the first equals sign, so "--data-dir=/a=b" gives the value "/a=b".
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        bool needsValue = std::find(std::begin(withValue), std::end(withValue), flag) != std::end(withValue);
        if (needsValue && !value) {
            if (i + 1 >= args.size()) {
                r.error = flag + " needs a value";
                return r;
            }
            // The next argument is taken as it stands, even if it looks like a flag: "--seed
            // --headless" is reported as a bad value for --seed.
            value = args[++i];
        } else if (!needsValue && value) {
            r.error = flag + " takes no value";
            return r;
        }
        // Sets the error and returns a copy of the result, so a branch can end the parse with one
        // return.
        auto bad = [&](const std::string& expected) {
            r.error = "bad value for " + flag + ": \"" + *value + "\" (expected " + expected + ")";
            return r;
        };
        if (flag == "--data-dir" || flag == "--assets" || flag == "--settings" || flag == "--script") {
            if (value->empty())
                return bad("a path");
            if (flag == "--data-dir") o.dataDir = *value;
            else if (flag == "--assets") o.assetsDir = *value;
            else if (flag == "--settings") o.settingsFile = *value;
            else o.scriptFile = *value;
        } else if (flag == "--window") {
            if (!ParseWindow(*value, o.windowWidth, o.windowHeight))
                return bad("WIDTHxHEIGHT in pixels, such as 540x960");
            o.windowGiven = true;
        } else if (flag == "--safe-area") {
            if (!ParseSafeArea(*value, o.safeArea))
                return bad("four pixel counts L,T,R,B such as 0,88,0,34");
        } else if (flag == "--now") {
            o.now = LocalDateTime::Parse(*value);
            if (!o.now)
                return bad("a local time such as 2026-12-22T10:00:00");
        } else if (flag == "--seed") {
            uint64_t seed = 0;
            // ParseInt is not used because a seed may fill all 64 bits, which long long cannot
            // hold. A minus sign is refused for an unsigned type.
            auto [p, ec] = std::from_chars(value->data(), value->data() + value->size(), seed);
            if (ec != std::errc() || p != value->data() + value->size())
                return bad("a whole number");
            o.seed = seed;
        } else if (flag == "--autoplay") {
            long long levels = 0;
            if (!ParseInt(*value, 1, 100000, levels))
                return bad("a number of levels from 1");
            o.autoplayLevels = static_cast<int>(levels);
        } else if (flag == "--autoplay-language") {
            if (!ValidRoute(*value))
                return bad("one of en, ru, de, ua, es, or several joined by commas such as en,ru,en");
            o.autoplayLanguage = *value;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--offscreen") {
            o.offscreen = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else {
            r.error = "unknown flag " + flag;
            return r;
        }
    }
    // autoplayLevels is 0 exactly when --autoplay was not given, since its parser demands at least
    // 1. Only the first broken rule is reported.
    if (o.headless && o.offscreen)
        r.error = "--headless and --offscreen exclude each other";
    else if (o.autoplayLevels > 0 && !o.scriptFile.empty())
        r.error = "--script and --autoplay exclude each other";
    else if (!o.autoplayLanguage.empty() && o.autoplayLevels == 0)
        r.error = "--autoplay-language needs --autoplay";
    return r;
}
