// contrast-check DUMP.json...: the contrast of every text in the game's scene
// dumps against what is behind it. Prints one line per text below what it
// needs (4.5:1, or 3:1 for large text) and the lowest contrast of each dump;
// exits 1 when a text falls short, a dump cannot be read or shows no text.

#include <fstream>
#include <iomanip>
#include <iostream>

#include "DumpContrast.h"

int main(int argc, char** argv) {
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string file = argv[i];
        std::ifstream in(file);
        const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
        if (!in || dump.is_discarded()) {
            std::cout << file << ": not a readable dump\n";
            ++failures;
            continue;
        }
        const auto findings = DumpContrast::Check(dump);
        double lowest = 1e9;
        int judged = 0;
        for (const auto& f : findings) {
            if (f.overPicture)
                continue;
            ++judged;
            lowest = std::min(lowest, f.contrast);
            if (f.contrast + 1e-9 < f.needed) {
                std::cout << file << ": " << f.path << " \"" << f.text << "\" (" << f.fontSize << " units) "
                          << std::fixed << std::setprecision(2) << f.contrast << ":1, needs " << f.needed << ":1\n";
                ++failures;
            }
        }
        if (judged == 0) {
            std::cout << file << ": shows no text\n";
            ++failures;
        } else {
            std::cout << file << ": " << judged << " texts, lowest " << std::fixed << std::setprecision(2) << lowest
                      << ":1\n";
        }
    }
    std::cout << "contrast: " << failures << " problems\n";
    return failures == 0 ? 0 : 1;
}
