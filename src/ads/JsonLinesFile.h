#pragma once
// A file that grows by one JSON line per event. Each line goes to the end of
// the file in a single write; a line left unfinished by a crash is closed
// before the next one, so every later line stays readable. When a line would
// take the file past `maxBytes`, the file becomes NAME.1 (replacing an older
// one) and a new file is started, so at most about twice `maxBytes` is kept.
// A write that fails is logged once per run of failures and never thrown.

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

class JsonLinesFile {
public:
    static constexpr uintmax_t DEFAULT_MAX_BYTES = 1024 * 1024;

    explicit JsonLinesFile(std::filesystem::path path, uintmax_t maxBytes = DEFAULT_MAX_BYTES);

    // True when the line was written.
    bool Append(const nlohmann::ordered_json& event);

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path RotatedPath() const;

private:
    bool Write(const std::string& bytes);

    std::filesystem::path path_;
    uintmax_t maxBytes_;
    bool failing_ = false;
};
