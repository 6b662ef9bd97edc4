// The JSON form of the record, for the crossword-save tool and the tests.

#include "core/SaveFile.h"

#include <string>

using Json = nlohmann::ordered_json;

namespace {

// Puts "JSON: " before each message, which sets these errors apart from those of the binary
// reader.
[[noreturn]] void Fail(const std::string& why) { throw SaveFileError("JSON: " + why); }

// An absent dictionary becomes null and an empty one {}, so MapFromJson can tell them apart. Keys
// turn into decimal text, as JSON object keys must be strings, and ordered_json keeps the entry
// order. Bucket counts and versions are not written.
template <typename V, typename F>
Json MapToJson(const std::optional<IntDictionary<V>>& d, F value) {
    if (!d)
        return nullptr;
    Json j = Json::object();
    for (const auto& e : *d)
        j[std::to_string(e.key)] = value(e.value);
    return j;
}

// Writes only the flags in use, up to Count(), not the list's spare slots.
Json ListToJson(const std::optional<BoolList>& list) {
    if (!list)
        return nullptr;
    Json j = Json::array();
    for (int32_t i = 0; i < list->Count(); ++i)
        j.push_back((*list)[i]);
    return j;
}

// Takes the optional itself so that MapToJson can pass it each dictionary value, null ones
// included.
Json LevelToJson(const std::optional<LevelData>& l) {
    if (!l)
        return nullptr;
    Json j = Json::object();
    auto flag = [](bool b) { return Json(b); };
    j["wordsStatus"] = MapToJson(l->wordsStatus, flag);
    j["openedLetters"] = MapToJson(l->openedLetters, ListToJson);
    j["hidedLetters"] = MapToJson(l->hidedLetters, flag);
    j["opened"] = l->opened;
    return j;
}

Json ComplectToJson(const std::optional<ComplectData>& c) {
    if (!c)
        return nullptr;
    Json j = Json::object();
    j["levelsData"] = MapToJson(c->levelsData, LevelToJson);
    j["opened"] = c->opened;
    return j;
}

// The field must be present even when its value is null. The result refers into `j`, which must
// outlive it.
const Json& Field(const Json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end())
        Fail(std::string("missing field ") + name);
    return *it;
}

// The integer test comes first, so 3.0 is refused; the range is then checked in 64 bits before
// narrowing, so 2147483648 is refused too.
int32_t IntOf(const Json& j, const char* name) {
    const Json& v = Field(j, name);
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
        Fail(std::string(name) + " is not an int32");
    return static_cast<int32_t>(v.get<int64_t>());
}

// Takes the value itself, not its parent, so it also serves array elements and dictionary values,
// which have no field name.
bool BoolOf(const Json& v, const std::string& name) {
    if (!v.is_boolean())
        Fail(name + " is not a boolean");
    return v.get<bool>();
}

// The reverse of MapToJson: null gives an empty optional, {} an empty dictionary. Entries are
// added in file order, and `value` converts each one, recursing for nested records.
template <typename V, typename F>
std::optional<IntDictionary<V>> MapFromJson(const Json& j, const char* name, F value) {
    if (j.is_null())
        return std::nullopt;
    if (!j.is_object())
        Fail(std::string(name) + " is not an object");
    IntDictionary<V> d;
    for (auto it = j.begin(); it != j.end(); ++it) {
        size_t used = 0;
        long long key = 0;
        try {
            key = std::stoll(it.key(), &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stoll stops at the first character it cannot use, so the count must cover the whole key:
        // "12x" gives 12 with 2 of 3 characters used and is refused. "3000000000" parses but is
        // out of range.
        if (used != it.key().size() || key < INT32_MIN || key > INT32_MAX)
            Fail(std::string(name) + " has a key that is not an int32: " + it.key());
        // Add throws std::invalid_argument for a repeated key. "1" and "01" differ as JSON keys
        // but both give 1; FromJson turns the exception into a SaveFileError.
        d.Add(static_cast<int32_t>(key), value(it.value()));
    }
    return d;
}

// The list is built by Add alone, so its capacity and version come from that, not from the list
// that was exported.
std::optional<BoolList> ListFromJson(const Json& j) {
    if (j.is_null())
        return std::nullopt;
    if (!j.is_array())
        Fail("openedLetters value is not an array");
    BoolList list;
    for (const Json& b : j)
        list.Add(BoolOf(b, "letter flag"));
    return list;
}

// All four fields are required here, whereas the binary reader lets missing ones keep their
// defaults.
std::optional<LevelData> LevelFromJson(const Json& j) {
    if (j.is_null())
        return std::nullopt;
    if (!j.is_object())
        Fail("level is not an object");
    LevelData l;
    auto flag = [](const Json& b) { return BoolOf(b, "word flag"); };
    l.wordsStatus = MapFromJson<bool>(Field(j, "wordsStatus"), "wordsStatus", flag);
    l.openedLetters = MapFromJson<std::optional<BoolList>>(Field(j, "openedLetters"), "openedLetters", ListFromJson);
    l.hidedLetters = MapFromJson<bool>(Field(j, "hidedLetters"), "hidedLetters", flag);
    l.opened = BoolOf(Field(j, "opened"), "opened");
    return l;
}

// Null stands for an entry without a value; its key stays in the dictionary with an empty
// optional.
std::optional<ComplectData> ComplectFromJson(const Json& j) {
    if (j.is_null())
        return std::nullopt;
    if (!j.is_object())
        Fail("complect is not an object");
    ComplectData c;
    c.levelsData = MapFromJson<std::optional<LevelData>>(Field(j, "levelsData"), "levelsData", LevelFromJson);
    c.opened = BoolOf(Field(j, "opened"), "opened");
    return c;
}

}  // namespace

Json SaveFile::ToJson(const UserData& u) {
    Json j = Json::object();
    j["scores"] = u.scores;
    j["money"] = u.money;
    j["avoidRate"] = u.avoidRate;
    j["avoidAudio"] = u.avoidAudio;
    j["avoidAd"] = u.avoidAd;
    j["avoidDefaultLanguage"] = u.avoidDefaultLanguage;
    j["complectsData"] = MapToJson(u.complectsData, ComplectToJson);
    // Null means no set at all and [] an empty one; FromJson reads the two back as different
    // states.
    if (u.remoteContent) {
        Json set = Json::array();
        for (int32_t n : *u.remoteContent)
            set.push_back(n);
        j["remoteContent"] = set;
    } else {
        j["remoteContent"] = nullptr;
    }
    j["tutorial1Passed"] = u.tutorial1Passed;
    j["tutorial2Passed"] = u.tutorial2Passed;
    j["tutorial3Passed"] = u.tutorial3Passed;
    j["currComplect"] = u.currComplect;
    j["currLevelOfComplect"] = u.currLevelOfComplect;
    j["currentWord"] = u.currentWord;
    return j;
}

// Stricter than the binary reader: every field must be present with the right type, while extra
// fields pass unnoticed. The record is returned only when all of it has been read.
UserData SaveFile::FromJson(const Json& j) {
    if (!j.is_object())
        Fail("the record is not an object");
    UserData u;
    // Spans all the reads because a repeated key can surface at any depth of the nested
    // dictionaries.
    try {
        u.scores = IntOf(j, "scores");
        u.money = IntOf(j, "money");
        u.avoidRate = BoolOf(Field(j, "avoidRate"), "avoidRate");
        u.avoidAudio = BoolOf(Field(j, "avoidAudio"), "avoidAudio");
        u.avoidAd = BoolOf(Field(j, "avoidAd"), "avoidAd");
        u.avoidDefaultLanguage = BoolOf(Field(j, "avoidDefaultLanguage"), "avoidDefaultLanguage");
        u.complectsData = MapFromJson<std::optional<ComplectData>>(Field(j, "complectsData"), "complectsData", ComplectFromJson);
        const Json& set = Field(j, "remoteContent");
        if (!set.is_null()) {
            if (!set.is_array())
                Fail("remoteContent is not an array");
            IntHashSet s;
            for (const Json& n : set) {
                if (!n.is_number_integer() || n.get<int64_t>() < INT32_MIN || n.get<int64_t>() > INT32_MAX)
                    Fail("remoteContent holds a value that is not an int32");
                // A set's Add reports a repeat by returning false instead of throwing, so it is
                // checked here.
                if (!s.Add(static_cast<int32_t>(n.get<int64_t>())))
                    Fail("remoteContent holds a number twice");
            }
            // Assigned even when the array was empty, so [] does not turn into null.
            u.remoteContent = s;
        }
        u.tutorial1Passed = BoolOf(Field(j, "tutorial1Passed"), "tutorial1Passed");
        u.tutorial2Passed = BoolOf(Field(j, "tutorial2Passed"), "tutorial2Passed");
        u.tutorial3Passed = BoolOf(Field(j, "tutorial3Passed"), "tutorial3Passed");
        u.currComplect = IntOf(j, "currComplect");
        u.currLevelOfComplect = IntOf(j, "currLevelOfComplect");
        u.currentWord = IntOf(j, "currentWord");
    } catch (const std::invalid_argument& e) {  // a key given twice
        Fail(e.what());
    }
    return u;
}
