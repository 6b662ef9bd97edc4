#pragma once
// The save file of one language: the UserData graph in the MS-NRBF format, as
// the class library's binary formatter writes it (see docs/save-format.md).
//
//   Write  writes the whole record durably: a crash leaves the old file or the
//          new one, never a torn one.
//   Load   tells a missing file from a loaded record and from a damaged file;
//          a damaged file is moved aside (never deleted) and logged, and the
//          caller goes on as for a missing file.

#include "core/UserData.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The file is not a UserData graph: truncated, damaged, or of another class.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveFile {
public:
    // The library (assembly) name the file records for the three record classes.
    static constexpr std::string_view GAME_LIBRARY = "CrosswordGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Files larger than this are not save files of this game (a record of
    // 200 sets takes under 4 MB). Reading a file the game wrote needs less
    // than twice its size besides the record read; a file laid out otherwise
    // goes through the general graph reader, which needs up to about 20 times.
    static constexpr size_t MAX_FILE_SIZE = 16u << 20;

    enum class Status { Missing, Loaded, Damaged };
    struct LoadResult {
        Status status = Status::Missing;
        // Loaded: the record; nullopt when the file holds a null root, which
        // counts as no record.
        std::optional<UserData> userData;
        std::filesystem::path movedTo;  // Damaged: where the file now lies
        std::string reason;             // Damaged: why it could not be read
    };

    // The bytes of the file for this record.
    static std::string Encode(const UserData& userData);
    // The same bytes in a buffer this thread keeps for its next encoding
    // (valid until then), so that saving again reuses the memory.
    static std::string_view EncodeReusingBuffer(const UserData& userData);
    // The record in these bytes; nullopt for a null root. Throws SaveFileError.
    static std::optional<UserData> Decode(std::string_view bytes);

    // Writes the record durably; throws std::system_error, the old file then
    // being untouched.
    static void Write(const std::filesystem::path& path, const UserData& userData);

    // Reads the file. A damaged file is renamed to path + ".damaged-" + the
    // UTC time (YYYYMMDDTHHMMSS, with "-2", "-3", ... when taken) and one log
    // line says so. Throws std::system_error only when a damaged file cannot
    // be moved aside (then nothing may overwrite it).
    static LoadResult Load(const std::filesystem::path& path,
                           std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // Empty when the file reads as a UserData graph, else the reason; the file
    // is left where it is.
    static std::optional<std::string> Check(const std::filesystem::path& path);

    // The record as JSON: every field in declaration order, maps as objects
    // keyed by the decimal key in file order, remoteContent as an array,
    // missing objects as null.
    static nlohmann::ordered_json ToJson(const UserData& userData);
    // The record from that JSON, its maps and lists filled in order as the
    // game fills them. Throws SaveFileError on a malformed document.
    static UserData FromJson(const nlohmann::ordered_json& json);
};
