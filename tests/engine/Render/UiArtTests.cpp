/*
 * Tests the art on disk rather than engine code in isolation: they walk the folders under
 * content/art, load what is there through the engine's own functions, and fail when a picture, its
 * slice margins or a configured sprite id does not hold up. The helpers list folders and files
 * afresh on each call, so new art is covered without editing a test. The first two tests also
 * capture the log and fail on errors logged along the way. The last starts from the config files
 * instead and looks for the pictures they name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"
#include "engine/Render/ArtFiles.h"
#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "tests/engine/Render/RenderTestSupport.h"

namespace {

std::filesystem::path ArtDir() { return RenderTesting::RepoDir() / "content" / "art"; }

// Every art folder but the avatars, which are pictures with colours of their own.
std::vector<std::string> ArtFolders() {
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(ArtDir())) {
        if (entry.is_directory() && entry.path().filename() != "avatars") folders.push_back(entry.path().filename());
    }
    // Directory iteration has no specified order; sorting makes the folders run in the same order
    // on every machine.
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::string ReadText(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> FilesIn(const std::string& folder, const std::string& suffix) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ArtDir() / folder)) {
        const auto name = entry.path().filename().string();
        // The size test comes first because the subtraction is unsigned and would wrap for a name
        // shorter than the suffix. Being strict, it also skips a file named only ".svg".
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            files.push_back(entry.path());
        }
    }
    return files;
}

}  // namespace

// Every sprite has a size, draws something without an error, keeps to the shared
// palette and uses only what SDL_image's rasteriser draws.
TEST(UiArt, SpritesDrawAndUseOnlyThePalette) {
    std::set<std::string> palette;
    {
        std::ifstream in(ArtDir() / "palette.json");
        const auto json = nlohmann::json::parse(in);
        for (const auto& [name, value] : json.items()) palette.insert(value.get<std::string>());
    }
    // Created before the library and renderer so that errors from their whole lifetime count in
    // the check at the end.
    Engine::Log::Capture log;
    Engine::Render::SpriteLibrary sprites;
    auto renderer = Engine::Render::SdlRenderer::CreateSoftware({128, 128});
    ASSERT_NE(renderer, nullptr);
    const std::regex colour("#[0-9A-Fa-f]{6}");
    // Elements and attributes the rasteriser ignores or that reach outside the file.
    const std::regex unsupported(R"(<(text|filter|mask|clipPath|image|use|style|pattern)\b|\b(class|style|href|xlink:href)=)");
    for (const auto& folder : ArtFolders()) {
        int count = 0;
        for (const auto& file : FilesIn(folder, ".svg")) {
            ++count;
            // The key is the folder and the file name without its extension, so ui/panel.svg is
            // looked up as "ui/panel".
            const std::string key = folder + "/" + file.stem().string();
            const auto sprite = sprites.Find(key);
            ASSERT_NE(sprite, nullptr) << key;
            renderer->BeginFrame({1, 0, 1, 1});  // magenta: in no palette
            auto draw = sprites.Draw(key, {0, 0, 128, 128});
            draw.SliceScale = 0.5F;
            renderer->DrawSprite(draw);
            renderer->EndFrame();
            const auto pixels = renderer->ReadPixels();
            ASSERT_TRUE(pixels.has_value());
            bool drawn = false;
            // Four bytes per pixel, alpha ignored. One pixel that is not 255, 0, 255 is enough,
            // and the loop stops there.
            for (std::size_t i = 0; i + 3 < pixels->Rgba.size() && !drawn; i += 4) {
                drawn = pixels->Rgba[i] != 255 || pixels->Rgba[i + 1] != 0 || pixels->Rgba[i + 2] != 255;
            }
            EXPECT_TRUE(drawn) << key << " draws nothing";
            const std::string svg = ReadText(file);
            for (std::sregex_iterator it(svg.begin(), svg.end(), colour), end; it != end; ++it) {
                std::string hex = it->str();
                // The set lookup is case-sensitive, so "#a1b2c3" becomes "#A1B2C3" first;
                // palette.json must therefore hold its values in upper case.
                for (auto& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                EXPECT_TRUE(palette.count(hex) != 0) << key << " uses " << hex << ", which is not in palette.json";
            }
            std::smatch bad;
            EXPECT_FALSE(std::regex_search(svg, bad, unsupported)) << key << " uses " << bad.str();
        }
        // Without this, a folder with no sprites would pass, since the loop body never runs.
        EXPECT_GT(count, 0) << folder;
    }
    const auto folders = ArtFolders();
    // The loop above sees just the folders that exist, so a deleted or renamed one has to be
    // caught by name.
    for (const char* expected : {"ui", "tiles", "sheep", "boosters", "match", "slots", "effects"}) {
        EXPECT_NE(std::find(folders.begin(), folders.end(), expected), folders.end()) << expected << " is missing";
    }
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Nine-slice margins parse and leave a middle to stretch.
TEST(UiArt, SliceMarginsFitTheirSprites) {
    Engine::Log::Capture log;
    for (const auto& folder : ArtFolders()) {
        for (const auto& slice : FilesIn(folder, ".slice.json")) {
            const auto name = slice.filename().string();
            // The 11 is the length of ".slice.json": "panel.slice.json" has 16 characters, keeps
            // the first 5 and becomes "panel.svg".
            const auto picture = slice.parent_path() / (name.substr(0, name.size() - 11) + ".svg");
            const auto size = Engine::Render::ReadNativeSize(picture);
            ASSERT_TRUE(size.has_value()) << slice << " has no sprite beside it";
            const auto borders = Engine::Render::ReadSliceBorders(picture);
            EXPECT_FALSE(borders.IsEmpty()) << slice;
            // Strictly less, so at least some width remains: margins of 32 and 32 fail on a sprite
            // 64 wide, while 31 and 32 pass.
            EXPECT_LT(borders.Left + borders.Right, static_cast<float>(size->Width)) << slice;
            EXPECT_LT(borders.Top + borders.Bottom, static_cast<float>(size->Height)) << slice;
        }
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// The tile sprites settings and the booster catalogue name pictures that exist.
TEST(UiArt, ConfiguredSpritesExist) {
    const auto content = RenderTesting::RepoDir() / "content";
    std::vector<std::string> ids;
    {
        std::ifstream in(content / "config" / "local" / "TileSpritesSettings.json");
        const auto json = nlohmann::json::parse(in);
        // at() throws on a missing key, so a renamed field fails the test instead of being
        // skipped.
        for (const auto& entry : json.at("TileSpritesData")) ids.push_back(entry.at("Sprite"));
    }
    {
        std::ifstream in(content / "config" / "local" / "BoostersData.json");
        const auto json = nlohmann::json::parse(in);
        for (const auto& entry : json.at("Booster")) {
            ids.push_back(entry.at("Logo"));
            ids.push_back(entry.at("UsageSprite"));
        }
    }
    // Two empty lists would otherwise let the loop below pass without checking anything.
    ASSERT_FALSE(ids.empty());
    for (const auto& id : ids) {
        const auto file = Engine::Render::ResolveArtFile(content, id);
        EXPECT_TRUE(file.has_value() && std::filesystem::exists(*file)) << id;
    }
}
