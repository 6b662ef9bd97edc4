#pragma once
// The two readers behind SaveFile::Decode.
//
// The one-pass reader decodes the records straight into a UserData as the
// stream goes by. It follows the layout every writer of the record uses (the
// class library's formatter and ours): an object comes after the object that
// refers to it, except the one empty flag array that empty lists share. A
// stream it cannot follow that way, and every damaged stream, it hands back
// as Unusual without judging it; the graph reader then reads the stream in
// full and gives the answer (the record, or the reason it is refused). So
// both readers accept the same files with the same records.

#include "core/UserData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace SaveFileReaders {

// The member names the records use, looked up once per class of the stream.
enum class Field : uint8_t {
    scores, money, avoidRate, avoidAudio, avoidAd, avoidDefaultLanguage, complectsData, remoteContent,
    tutorial1Passed, tutorial2Passed, tutorial3Passed, currComplect, currLevelOfComplect, currentWord,
    levelsData, opened, wordsStatus, openedLetters, hidedLetters,
    Version, HashSize, KeyValuePairs, Capacity, Elements, key, value, items, size, version, Count
};
constexpr size_t FieldCount = static_cast<size_t>(Field::Count);
constexpr std::string_view kFieldNames[FieldCount] = {
    "scores", "money", "avoidRate", "avoidAudio", "avoidAd", "avoidDefaultLanguage", "complectsData", "remoteContent",
    "tutorial1Passed", "tutorial2Passed", "tutorial3Passed", "currComplect", "currLevelOfComplect", "currentWord",
    "levelsData", "opened", "wordsStatus", "openedLetters", "hidedLetters",
    "Version", "HashSize", "KeyValuePairs", "Capacity", "Elements", "key", "value", "_items", "_size", "_version",
};

enum class OnePass { Record, NullRoot, Unusual };

// Fills `out` (a default UserData) when the answer is Record. Never throws for
// any input.
OnePass ReadOnePass(std::string_view bytes, UserData& out);

// The record through the general object graph; nullopt for a null root.
// Throws SaveFileError.
std::optional<UserData> ReadThroughGraph(std::string_view bytes);

}  // namespace SaveFileReaders
