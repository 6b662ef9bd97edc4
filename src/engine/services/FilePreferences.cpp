/*
 * Turns the preference values into JSON text and back, and ties them to one file. The constructor
 * creates the folder, clears old temporaries and then loads. Loading takes over the whole file or
 * nothing, since Parse builds a complete map before ReplaceAll gets it. A Damaged exception
 * carries the reason from Parse to Load, which has KeepAside move the file away. Later changes go
 * through Changed to Save, which writes all values again.
 */
#include "engine/services/FilePreferences.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/services/LocalFile.h"
#include "engine/services/OutsideJson.h"

namespace {

namespace fs = std::filesystem;

constexpr int FORMAT_VERSION = 1;

// A type of its own lets Load catch just the content problems that Parse finds; other exceptions
// pass through.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Either section may be absent, so "{}" gives an empty map, but a single wrong entry rejects the
// whole text.
std::map<std::string, MemoryPreferences::Value> Parse(const std::string& text) {
    // This check works on the raw text, so a text it objects to does not reach the parser.
    if (const auto problem = OutsideJsonProblem(text, FilePreferences::MAX_FILE_BYTES))
        throw Damaged(*problem);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        throw Damaged("not JSON");
    }
    if (!doc.is_object())
        throw Damaged("not a JSON object");
    std::map<std::string, MemoryPreferences::Value> values;
    if (doc.contains("strings")) {
        const nlohmann::json& strings = doc["strings"];
        if (!strings.is_object())
            throw Damaged("\"strings\" is not an object");
        for (const auto& [key, value] : strings.items()) {
            if (!value.is_string())
                throw Damaged("string value of \"" + key + "\" is not text");
            values[key] = value.get<std::string>();
        }
    }
    if (doc.contains("ints")) {
        const nlohmann::json& ints = doc["ints"];
        if (!ints.is_object())
            throw Damaged("\"ints\" is not an object");
        for (const auto& [key, value] : ints.items()) {
            if (!value.is_number_integer())
                throw Damaged("int value of \"" + key + "\" is not an integer");
            int64_t number = value.get<int64_t>();
            // An unsigned number above the int64 range would wrap when read as signed:
            // 18446744073709551615 would become -1 and pass the range check. Set to the int64
            // maximum, it fails that check instead.
            if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
                number = std::numeric_limits<int64_t>::max();
            if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
                throw Damaged("int value of \"" + key + "\" is out of range");
            // The strings are already in the map, and emplace does not overwrite, so a key found
            // in both sections makes it return false here.
            if (!values.emplace(key, static_cast<int32_t>(number)).second)
                throw Damaged("\"" + key + "\" is both a string and an int");
        }
    }
    return values;
}

std::string Serialise(const std::map<std::string, MemoryPreferences::Value>& values) {
    nlohmann::json strings = nlohmann::json::object();
    nlohmann::json ints = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const std::string* text = std::get_if<std::string>(&value))
            strings[key] = *text;
        else
            ints[key] = std::get<int32_t>(value);
    }
    nlohmann::json doc = {{"version", FORMAT_VERSION}, {"strings", strings}, {"ints", ints}};
    // Bytes that are not valid UTF-8 are written as the replacement character. The library's
    // default would throw an exception that Save does not catch.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code ec;
    // A bare file name has no parent folder, so there is nothing to create.
    if (!path_.parent_path().empty())
        fs::create_directories(path_.parent_path(), ec);
    RemoveStaleTemporaries();
    Load();
}

void FilePreferences::Load() {
    // A pipe, a device, a folder or a huge file in its place is not read (it
    // could hang the game or fill its memory) but moved aside like a damaged file.
    const LocalFileRead file = ReadLocalFile(path_, MAX_FILE_BYTES);
    // A missing file is normal and passes silently. An unreadable one is logged and left in place,
    // while one of the wrong kind or size goes to KeepAside.
    switch (file.status) {
    case LocalFileRead::Status::Missing:
        return;
    case LocalFileRead::Status::Unreadable:
        Log::Error("Preferences not readable: " + path_.string() + " (" + file.problem + ")");
        return;
    case LocalFileRead::Status::NotRegular:
    case LocalFileRead::Status::TooLarge:
        KeepAside(file.problem);
        return;
    case LocalFileRead::Status::Read:
        break;
    }
    try {
        ReplaceAll(Parse(file.bytes));
    } catch (const Damaged& damaged) {
        KeepAside(damaged.what());
    }
}

// The time stamp counts in seconds, so a second damaged file within the same second gets "-2"
// after its name, the next "-3". If the existence test itself fails, it gives false and ends the
// search.
void FilePreferences::KeepAside(const std::string& reason) {
    const std::string base = path_.string() + ".damaged-" + UtcStamp("%Y%m%d-%H%M%S");
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        // The damaged file stays where it is; the next write replaces it, so
        // keep a copy if at all possible.
        fs::copy_file(path_, target, ec);
    }
    if (ec) {
        Log::Error("Preferences damaged (" + reason + "), could not keep them aside: " + ec.message());
        return;
    }
    // Set only after the rename or the copy worked, so DamagedCopy stays empty when nothing could
    // be kept.
    damagedCopy_ = target;
    Log::Error("Preferences damaged (" + reason + "), kept aside as " + target.filename().string());
}

void FilePreferences::RemoveStaleTemporaries() const {
    // A crash between writing the temporary file and renaming it leaves the
    // temporary behind; the main file then still holds the last complete values.
    const std::string prefix = path_.filename().string() + ".tmp-";
    std::error_code ec;
    fs::path folder = path_.parent_path().empty() ? fs::path(".") : path_.parent_path();
    // Stepping with increment(ec) keeps a folder error from throwing; it ends the loop instead.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) {
            // A separate error code, so that one file that cannot be removed does not stop the
            // walk over the others.
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

void FilePreferences::Changed() {
    Save();
}

// A failed write reported as std::system_error becomes a log line and false, and the values in
// memory are not touched. Changed ignores the result, so a setter's caller does not learn of the
// failure from here.
bool FilePreferences::Save() {
    try {
        WriteFileAtomically(path_, Serialise(Values()));
        return true;
    } catch (const std::system_error& e) {
        Log::Error(std::string("Preferences not saved: ") + e.what());
        return false;
    }
}
