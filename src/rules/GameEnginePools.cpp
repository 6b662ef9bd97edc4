// Letter pools: the selected word's letters and random fillers of the language.
#include <algorithm>
#include <utility>

#include "core/GameHub.h"
#include "crossword/Letters.h"
#include "engine/services/Random.h"
#include "rules/Alphabet.h"
#include "rules/GameEngine.h"

namespace {

// Gives a reference into the hub's current level, so it must not be kept across a level change.
const Word& WordAt(const GameHub& hub, int32_t w) {
    const auto& words = hub.gameState->currentLevel.words;
    if (w < 0 || static_cast<size_t>(w) >= words.size())
        throw std::out_of_range("word " + std::to_string(w) + " is not a word of the current level");
    return words[static_cast<size_t>(w)];
}

}  // namespace

std::string_view GameEngine::Alphabet() const { return AlphabetOf(hub_.lang); }

std::vector<std::string> GameEngine::GetLettersOfWord(int32_t w) const { return LettersOfAnswer(WordAt(hub_, w).word); }

int32_t GameEngine::GetLettersCount(int32_t w) const { return static_cast<int32_t>(GetLettersOfWord(w).size()); }

// A 5-letter word gets 9 fillers, while one of 14 letters or more gets none and its pool is as
// long as the word. Fillers are drawn independently, so they may repeat each other or the answer's
// letters, and every call draws new ones.
std::vector<std::string> GameEngine::PoolInOrder(int32_t w) const {
    std::vector<std::string> letters = GetLettersOfWord(w);
    const std::vector<std::string> alphabet = SplitLetters(Alphabet());
    IRandom& random = SharedRandom();
    while (letters.size() < static_cast<size_t>(LETTER_COUNT_MIN))
        letters.push_back(alphabet[static_cast<size_t>(random.Range(0, static_cast<int>(alphabet.size())))]);
    return letters;
}

std::vector<std::string> GameEngine::GetLettersWithCorrectWordFirst(int32_t w) const { return PoolInOrder(w); }

std::vector<std::string> GameEngine::GetLetters(int32_t w) const {
    std::vector<std::string> letters = PoolInOrder(w);
    std::unique_ptr<IRandom> shuffle = NewRandom();
    std::vector<std::pair<int, std::string>> keyed;
    keyed.reserve(letters.size());
    // Each letter gets a random key and the keys are sorted, which shuffles the letters: A, B, C
    // with keys 7, 3, 9 come out as B, A, C. Equal keys keep their pool order, because the sort is
    // stable.
    for (auto& letter : letters)
        keyed.emplace_back(shuffle->Range(0, 2147483647), std::move(letter));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    letters.clear();
    for (auto& [key, letter] : keyed)
        letters.push_back(std::move(letter));
    return letters;
}
