/*
 * Renders the pictures of all levels with a recipe in the chosen range of sets and saves them
 * relative to each set file's folder. RunPicturesCommand shares one PictureIcons among the sets,
 * so an icon needed again at the same size is not rasterised twice. RenderSet gathers problems as
 * lines and carries on, so one bad level does not hold up the rest; they are printed after the
 * last set and make the exit code 1.
 */
#include "PicturesCommand.h"

#include <fstream>

#include <SDL2/SDL_image.h>
#include <nlohmann/json.hpp>

#include "Args.h"
#include "LevelSource.h"
#include "PictureComposer.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Renders one set's pictures; returns how many were written.
int RenderSet(const fs::path& file, int set, PictureIcons& icons, std::vector<std::string>& problems) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives a discarded value just as broken JSON does, so the check
    // below reports both.
    const json source = json::parse(in, nullptr, false);
    if (!source.is_object() || !source.contains("levels") || !source["levels"].is_array()) {
        problems.push_back(Where(file, set) + "not a level source with a \"levels\" list");
        return 0;
    }
    int written = 0;
    const json& levels = source["levels"];
    for (size_t level = 0; level < levels.size(); ++level) {
        const std::string where = Where(file, set, static_cast<int>(level));
        const json& entry = levels[level];
        if (!entry.is_object() || !entry.contains("recipe"))
            continue;
        if (!entry.contains("picture") || !entry["picture"].is_string()) {
            problems.push_back(where + "a recipe but no \"picture\" path");
            continue;
        }
        // Normalising first brings steps out of the folder to the front: "a/../../b.jpg" becomes
        // "../b.jpg" and is refused, while "a/../b.jpg" becomes "b.jpg" and is accepted.
        const fs::path picture = fs::path(entry["picture"].get<std::string>()).lexically_normal();
        if (picture.empty() || picture.is_absolute() || *picture.begin() == "..") {
            problems.push_back(where + "the picture path \"" + entry["picture"].get<std::string>() +
                               "\" leaves the sources folder");
            continue;
        }
        // A bad recipe, an unknown icon, a failed rasterising or a failed save becomes a problem
        // line for this level. `written` goes up after the save, so it counts finished files.
        try {
            const PictureRecipe recipe = ParseRecipe(entry["recipe"]);
            SurfacePtr composed = ComposePicture(recipe, icons);
            SavePictureJpeg(*composed, file.parent_path() / picture);
            ++written;
        } catch (const std::exception& e) {
            problems.push_back(where + e.what());
        }
    }
    return written;
}

}  // namespace

int RunPicturesCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const ParsedArgs parsed = ParseArgs(args, {"--icons", "--sets"}, {});
    if (parsed.positional.size() != 1)
        throw UsageError("needs the sources folder");
    const fs::path folder = parsed.positional[0];
    const SetRange range = parsed.Sets();
    // An unreadable icon set throws here, before any picture is written.
    PictureIcons icons(parsed.values.count("--icons") ? fs::path(parsed.values.at("--icons")) : DEFAULT_ICONS_FILE);

    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::vector<std::string> problems;
    int sets = 0, pictures = 0;
    for (const auto& [set, file] : FindSetFiles(folder)) {
        if (set < range.first || set > range.last)
            continue;
        ++sets;
        const int written = RenderSet(file, set, icons, problems);
        out << "set " << set << ": " << written << " pictures\n";
        pictures += written;
    }
    for (const std::string& problem : problems)
        err << problem << "\n";
    if (sets == 0) {
        err << "no set files in " << folder.string() << "\n";
        return 1;
    }
    out << pictures << " pictures written\n";
    return problems.empty() ? 0 : 1;
}
