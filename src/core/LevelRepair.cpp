#include "core/LevelRepair.h"

#include "crossword/Letters.h"

namespace {

int32_t WordCount(const Level& content) { return static_cast<int32_t>(content.words.size()); }

// Rebuilds `map` with the keys 0..n-1 in order: a kept value where `keep`
// accepts the old one, else `fresh(k)`. With `dropExtra` false, keys outside
// 0..n-1 stay. The map is replaced only when the result differs, so an entry
// that already matches keeps its recorded history.
template <typename V, typename Keep, typename Fresh>
bool Rebuild(std::optional<IntDictionary<V>>& map, int32_t n, bool dropExtra, Keep keep, Fresh fresh) {
    bool changed = !map.has_value();
    IntDictionary<V> rebuilt;
    for (int32_t k = 0; k < n; ++k) {
        const V* old = map ? map->Find(k) : nullptr;
        if (old && keep(k, *old)) {
            rebuilt.Add(k, *old);
        } else {
            rebuilt.Add(k, fresh(k));
            changed = true;
        }
    }
    if (map)
        for (const auto& entry : *map)
            if (entry.key < 0 || entry.key >= n) {
                if (dropExtra)
                    changed = true;
                else
                    rebuilt.Add(entry.key, entry.value);
            }
    if (!changed)
        return false;
    map = std::move(rebuilt);
    return true;
}

bool AddMissing(LevelData& level, const Level& content, bool dropExtra, bool checkLetters) {
    const int32_t n = WordCount(content);
    auto letterCount = [&](int32_t k) { return LetterCountOfAnswer(content.words[static_cast<size_t>(k)].word); };
    bool changed = false;
    changed |= Rebuild(
        level.wordsStatus, n, dropExtra, [](int32_t, bool) { return true; }, [](int32_t) { return false; });
    changed |= Rebuild(
        level.openedLetters, n, dropExtra,
        [&](int32_t k, const std::optional<BoolList>& flags) {
            return flags.has_value() && (!checkLetters || flags->Count() == letterCount(k));
        },
        [&](int32_t k) { return std::optional<BoolList>(BoolList::Filled(letterCount(k), false)); });
    changed |= Rebuild(
        level.hidedLetters, n, dropExtra, [](int32_t, bool) { return true; }, [](int32_t) { return false; });
    return changed;
}

}  // namespace

bool IsLevelSolved(const LevelData& level) {
    if (!level.wordsStatus || level.wordsStatus->Empty())
        return false;
    for (const auto& entry : *level.wordsStatus)
        if (!entry.value)
            return false;
    return true;
}

bool RepairLevelData(LevelData& level, const Level& content) {
    if (IsLevelSolved(level)) {
        // A solved level keeps its entries as they are; words the content gained
        // since are added unsolved.
        bool gained = false;
        for (int32_t k = 0; k < WordCount(content); ++k)
            gained |= !level.wordsStatus->Contains(k);
        if (!gained)
            return false;
        AddMissing(level, content, /*dropExtra=*/false, /*checkLetters=*/false);
        return true;
    }
    // Content that gained or lost words has moved its words to other numbers:
    // solved flags kept by number would land on the wrong words and show
    // answers the player never found. The level starts again, all words
    // unsolved, as for a level without an entry.
    if (level.wordsStatus && level.wordsStatus->Count() != WordCount(content)) {
        level.wordsStatus.reset();
        level.openedLetters.reset();
        level.hidedLetters.reset();
    }
    return AddMissing(level, content, /*dropExtra=*/true, /*checkLetters=*/true);
}
