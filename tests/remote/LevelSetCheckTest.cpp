#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <memory>

#include "RemoteTestSupport.h"
#include "remote/LevelSetCheck.h"

namespace {

// A copy of the fixture archive of set 15 with `change` applied: it gets each
// entry's name and bytes and may alter the bytes, or return false to leave the
// entry out; `extra` entries are added at the end.
std::filesystem::path Variant(const ScratchFolder& folder, const std::string& name,
                              const std::function<bool(const std::string&, std::string&)>& change,
                              const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    const std::filesystem::path source = REMOTE_FIXTURES / "levels15";
    const std::filesystem::path target = folder / name;
    int error = 0;
    zip_t* in = zip_open(source.c_str(), ZIP_RDONLY, &error);
    zip_t* out = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    std::vector<std::unique_ptr<std::string>> keep;
    auto add = [&](const std::string& entry, std::string bytes) {
        keep.push_back(std::make_unique<std::string>(std::move(bytes)));
        zip_file_add(out, entry.c_str(), zip_source_buffer(out, keep.back()->data(), keep.back()->size(), 0),
                     ZIP_FL_OVERWRITE);
    };
    for (zip_int64_t i = 0; i < zip_get_num_entries(in, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(in, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string bytes(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(in, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        if (change(stat.name, bytes))
            add(stat.name, std::move(bytes));
    }
    for (const auto& [entry, bytes] : extra)
        add(entry, bytes);
    zip_close(out);
    zip_close(in);
    return target;
}

TEST(LevelSetCheck, AcceptsOnlyAWholeSoundSet) {
    ScratchFolder folder;
    const auto same = [](const std::string&, std::string&) { return true; };
    struct Case {
        const char* name;
        std::filesystem::path archive;
        int32_t set;
        const char* problem;   // a part of the first problem; "" when sound
    };
    const Case cases[] = {
        {"sound", REMOTE_FIXTURES / "levels15", 15, ""},
        {"checked as another set", REMOTE_FIXTURES / "levels15", 16, "assets/content/16/0/pic.jpg is missing"},
        {"a grid missing",
         Variant(folder, "missing", [](const std::string& n, std::string&) { return n != "assets/content/15/3/ru.asset"; }),
         15, "assets/content/15/3/ru.asset is missing"},
        {"the last level missing",
         Variant(folder, "eleven", [](const std::string& n, std::string&) { return n.rfind("assets/content/15/11/", 0) != 0; }),
         15, "assets/content/15/11/pic.jpg is missing"},
        {"a picture that is no JPEG",
         Variant(folder, "picture",
                 [](const std::string& n, std::string& b) {
                     if (n == "assets/content/15/7/pic.jpg")
                         b = "GIF89a";
                     return true;
                 }),
         15, "assets/content/15/7/pic.jpg is not a JPEG picture"},
        {"a damaged grid",
         Variant(folder, "grid",
                 [](const std::string& n, std::string& b) {
                     if (n == "assets/content/15/2/de.asset")
                         b = "{\"rowList\": 7}";
                     return true;
                 }),
         15, "assets/content/15/2/de.asset"},
        {"a stray entry", Variant(folder, "stray", same, {{"run.sh", "#!/bin/sh"}}), 15, "unexpected entry run.sh"},
        {"not a zip file", [&] {
             WriteFile(folder / "text", "<html>maintenance</html>");
             return folder / "text";
         }(), 15, "text"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = CheckLevelSetArchive(c.archive, c.set);
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(problems.empty()) << c.name << ": " << (problems.empty() ? "" : problems.front());
        } else {
            ASSERT_FALSE(problems.empty()) << c.name;
            EXPECT_NE(problems.front().find(c.problem), std::string::npos) << c.name << ": " << problems.front();
        }
    }
}

}  // namespace
