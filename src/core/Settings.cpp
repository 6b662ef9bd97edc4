/*
 * Turns the settings file into a Settings value and describes that value for the log. Load reads
 * the file and hands its text to FromJson, which checks the text, parses it, and then fills the
 * fields section by section through Section and ReadString. Trouble with the file or the whole
 * text gives default settings, while trouble with one field costs only that field. Messages name
 * the source and the field but leave out the value found there.
 */
#include "core/Settings.h"


#include "engine/Log.h"
#include "engine/services/LocalFile.h"
#include "engine/services/OutsideJson.h"

namespace {

void Problem(std::string_view source, std::string_view what) {
    Log::Error("Settings " + std::string(source) + ": " + std::string(what));
}

// A missing or null member is taken as not set and passes silently; a member of another kind is
// logged. In both cases `out` keeps what it held. `path` only serves the message, as in "bucket."
// + "name".
void ReadString(const nlohmann::json& object, const char* key, std::string& out, std::string_view source,
                std::string_view path) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        Problem(source, std::string(path) + key + " is not a text, left unset");
}

// The pointer refers into `json`, so it is valid only while that object lives unchanged. Null
// stands for absent, null and wrong kind alike, and only the last is logged.
const nlohmann::json* Section(const nlohmann::json& json, const char* key, std::string_view source) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return nullptr;
    if (!it->is_object()) {
        Problem(source, std::string(key) + " is not an object, left unset");
        return nullptr;
    }
    return &*it;
}

// The endpoint as it may be shown: without any "user:password@" part.
std::string ShownEndpoint(const std::string& endpoint) {
    const size_t scheme = endpoint.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t at = endpoint.find('@', hostStart);
    const size_t slash = endpoint.find('/', hostStart);
    // An '@' after the first slash belongs to the path, not to a user name, so the endpoint is
    // shown whole.
    if (at == std::string::npos || (slash != std::string::npos && slash < at))
        return endpoint;
    return endpoint.substr(0, hostStart) + endpoint.substr(at + 1);
}

}  // namespace

Settings Settings::FromJson(std::string_view text, std::string_view source) {
    Settings settings;
    // The size limit is applied here as well as in Load, because FromJson can be given text that
    // came from elsewhere.
    if (const auto problem = OutsideJsonProblem(text, MAX_FILE_BYTES)) {
        Problem(source, "is " + *problem + "; playing offline with the default settings");
        return settings;
    }
    nlohmann::json json;
    // parse_error derives from json::exception, so its handler has to come first; otherwise the
    // byte position would be lost.
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the text it read, which may be a key.
        Problem(source, "is not valid JSON (at byte " + std::to_string(e.byte) +
                            "); playing offline with the default settings");
        return settings;
    } catch (const nlohmann::json::exception&) {
        // A number too large for a double (1e400) is refused as out of range.
        Problem(source, "is not valid JSON (a number out of range); playing offline with the default settings");
        return settings;
    }
    if (!json.is_object()) {
        Problem(source, "is not a JSON object; playing offline with the default settings");
        return settings;
    }
    // Copied rather than moved, since the sections below are still read from `json`. The copy also
    // keeps members that are refused below for being of the wrong kind.
    settings.raw = json;
    if (const auto* bucket = Section(json, "bucket", source)) {
        ReadString(*bucket, "endpoint", settings.bucket.endpoint, source, "bucket.");
        ReadString(*bucket, "name", settings.bucket.name, source, "bucket.");
        ReadString(*bucket, "accessKey", settings.bucket.accessKey, source, "bucket.");
        ReadString(*bucket, "secretKey", settings.bucket.secretKey, source, "bucket.");
    }
    if (const auto* adverts = Section(json, "adverts", source)) {
        ReadString(*adverts, "bannerUnitId", settings.adverts.bannerUnitId, source, "adverts.");
        ReadString(*adverts, "interstitialUnitId", settings.adverts.interstitialUnitId, source, "adverts.");
        ReadString(*adverts, "rewardedVideoUnitId", settings.adverts.rewardedVideoUnitId, source, "adverts.");
        if (auto it = adverts->find("testDeviceIds"); it != adverts->end() && !it->is_null()) {
            // The list is taken whole or not at all: the entries gather in `ids`, and one that is
            // not a text drops them all, so ["a", 5] leaves testDeviceIds empty.
            bool good = it->is_array();
            std::vector<std::string> ids;
            if (good)
                for (const auto& id : *it) {
                    if (!id.is_string()) {
                        good = false;
                        break;
                    }
                    ids.push_back(id.get<std::string>());
                }
            if (good)
                settings.adverts.testDeviceIds = std::move(ids);
            else
                Problem(source, "adverts.testDeviceIds is not a list of texts, left empty");
        }
    }
    ReadString(json, "privacyPolicyUrl", settings.privacyPolicyUrl, source, "");
    ReadString(json, "applicationId", settings.applicationId, source, "");
    return settings;
}

Settings Settings::Load(const std::filesystem::path& path) {
    // A missing file is a normal state and is logged as information; one that is there but cannot
    // be read is logged as an error. Both end with the defaults.
    const LocalFileRead file = ReadLocalFile(path, MAX_FILE_BYTES);
    if (file.status == LocalFileRead::Status::Missing) {
        Log::Info("Settings: no file at " + path.string() + "; playing offline with the default settings");
        return Settings{};
    }
    if (!file.Ok()) {
        Problem(path.string(), "cannot be read (" + file.problem + "); playing offline with the default settings");
        return Settings{};
    }
    return FromJson(file.bytes, path.string());
}

std::filesystem::path Settings::DefaultPath(const std::filesystem::path& persistentDataFolder) {
    return persistentDataFolder / FILE_NAME;
}

std::string Settings::Summary() const {
    // Returns a plain char pointer, which is why the first use below is wrapped in std::string:
    // two char pointers cannot be joined with +.
    auto setOrNot = [](const std::string& value) { return value.empty() ? "not set" : "set"; };
    std::string line = "Settings: bucket ";
    // Configured() needs both endpoint and name, so a bucket with only one of them is shown as
    // offline. The advert units, by contrast, count as "set" as soon as one of the three is.
    if (bucket.Configured())
        line += ShownEndpoint(bucket.endpoint) + " name " + bucket.name;
    else
        line += "not configured (offline)";
    line += ", access key " + std::string(setOrNot(bucket.accessKey)) + ", secret key " +
            setOrNot(bucket.secretKey) + ", advert units " +
            (adverts.bannerUnitId.empty() && adverts.interstitialUnitId.empty() &&
                     adverts.rewardedVideoUnitId.empty()
                 ? "not set"
                 : "set") +
            ", " + std::to_string(adverts.testDeviceIds.size()) + " test devices, privacy policy " +
            setOrNot(privacyPolicyUrl) + ", application id " +
            (applicationId.empty() ? std::string("not set") : applicationId);
    return line;
}
