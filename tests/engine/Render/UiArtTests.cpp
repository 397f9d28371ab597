#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"
#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "tests/engine/Render/RenderTestSupport.h"

// Every UI sprite has a size, draws without an error and keeps to the shared palette.
TEST(UiArt, SpritesDrawAndUseOnlyThePalette) {
    const auto art = RenderTesting::RepoDir() / "content" / "art";
    std::set<std::string> palette;
    {
        std::ifstream in(art / "palette.json");
        const auto json = nlohmann::json::parse(in);
        for (const auto& [name, value] : json.items()) palette.insert(value.get<std::string>());
    }
    Engine::Log::Capture log;
    Engine::Render::SpriteLibrary sprites;
    auto renderer = Engine::Render::SdlRenderer::CreateSoftware({128, 128});
    ASSERT_NE(renderer, nullptr);
    const std::regex colour("#[0-9A-Fa-f]{6}");
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(art / "ui")) {
        if (entry.path().extension() != ".svg") continue;
        ++count;
        const std::string key = "ui/" + entry.path().stem().string();
        const auto sprite = sprites.Find(key);
        ASSERT_NE(sprite, nullptr) << key;
        renderer->BeginFrame({0, 0, 0, 1});
        auto draw = sprites.Draw(key, {0, 0, 128, 128});
        draw.SliceScale = 0.5F;
        renderer->DrawSprite(draw);
        renderer->EndFrame();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string svg = text.str();
        for (std::sregex_iterator it(svg.begin(), svg.end(), colour), end; it != end; ++it) {
            std::string hex = it->str();
            for (auto& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_TRUE(palette.count(hex) != 0) << key << " uses " << hex << ", which is not in palette.json";
        }
    }
    EXPECT_GT(count, 0);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}
