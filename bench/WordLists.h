#pragma once
// The benchmarks' word lists: one list a line of a file in bench/, words
// split at white space; empty lines and lines starting with '#' are passed over.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::vector<std::string>> ReadWordLists(const std::string& file) {
    std::vector<std::vector<std::string>> result;
    std::ifstream in(std::string(CROSSWORD_SOURCE_DIR) + "/bench/" + file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> list;
        for (std::string word; words >> word;)
            list.push_back(word);
        if (!list.empty())
            result.push_back(std::move(list));
    }
    return result;
}
