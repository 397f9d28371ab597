// Contact sheets of the art and a match-screen mock-up, drawn with the engine's
// software renderer so they show exactly what the game will rasterise.
//
//   ramfold_art_sheet sheet OUT.png CELL FOLDER...   every sprite of the folders, CELL px each
//   ramfold_art_sheet mockup OUT.png SCALE           two match screens (1080 x 1920 times SCALE)

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"

using namespace Engine::Render;
namespace fs = std::filesystem;

namespace {

// Fixed at build time by a macro, so the content folder is not a command-line argument.
const fs::path kContent = RAMFOLD_CONTENT_DIR;

// Looks up a named colour and turns its hex text into channels from 0 to 1. An unknown name throws
// from at().
Color Palette(const std::string& name, float alpha = 1.0F) {
    // Read and parsed on the first call only; later calls reuse the parsed object.
    static const nlohmann::json palette = [] {
        std::ifstream in(kContent / "art" / "palette.json");
        return nlohmann::json::parse(in);
    }();
    const auto hex = palette.at(name).get<std::string>();
    // Offsets 1, 3 and 5 skip the leading character: "#FF8000" gives 255, 128 and 0, or 1.0, about
    // 0.5 and 0.0.
    const auto channel = [&](int at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0F; };
    return {channel(1), channel(3), channel(5), alpha};
}

// Lists a folder's SVG files, without its subfolders, as "folder/stem" keys, the form the sprite
// library is asked for.
std::vector<std::string> Keys(const std::string& folder) {
    std::vector<std::string> keys;
    for (const auto& entry : fs::directory_iterator(kContent / "art" / folder)) {
        if (entry.path().extension() == ".svg") keys.push_back(folder + "/" + entry.path().stem().string());
    }
    // Directory iteration has no defined order; sorting makes repeated sheets comparable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Lays the sprites out in a grid, row by row, and returns the process exit code: 0 when the
// picture was saved, 1 when the renderer or the file failed.
int Sheet(const fs::path& out, int cell, const std::vector<std::string>& folders) {
    std::vector<std::string> keys;
    for (const auto& folder : folders) {
        const auto more = Keys(folder);
        keys.insert(keys.end(), more.begin(), more.end());
    }
    // Aims at a sheet about 960 pixels wide but keeps at least four columns: a cell of 100 gives
    // 960 / 124 = 7, a cell of 300 would give 2 and is raised to 4.
    const int columns = std::max(4, 960 / (cell + 24));
    const int label = cell >= 100 ? 18 : 0;  // names only where they can be read
    const int pitchX = cell + 16;
    const int pitchY = cell + 16 + label;
    // Rounds up so that a partly filled last row gets space: 10 keys in 7 columns make (10 + 6) /
    // 7 = 2 rows.
    const int rows = (static_cast<int>(keys.size()) + columns - 1) / columns;
    auto renderer = SdlRenderer::CreateSoftware({columns * pitchX + 8, rows * pitchY + 8}, RendererOptions{.ContentDir = kContent, .FontRegular = {}, .FontBold = {}});
    if (!renderer) return 1;
    SpriteLibrary sprites(kContent);
    renderer->BeginFrame(Palette("cream"));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float x = 8.0F + static_cast<float>((static_cast<int>(i) % columns) * pitchX);
        const float y = 8.0F + static_cast<float>((static_cast<int>(i) / columns) * pitchY);
        // half the cells on grass, since most sprites sit on the field
        renderer->FillRect({x - 4, y - 4, static_cast<float>(cell + 8), static_cast<float>(cell + 8)},
                           i % 2 == 0 ? Palette("grassDark") : Palette("creamDark"));
        const auto sprite = sprites.Find(keys[i]);
        // The background is already painted, so a key without a sprite shows as an empty cell and
        // the others keep their places.
        if (!sprite) continue;
        const float w = sprite->TextureRect.Width;
        const float h = sprite->TextureRect.Height;
        // The smaller ratio fits the whole sprite without distortion. A 200 x 100 sprite in a 100
        // cell is scaled by 0.5 to 100 x 50 and centred 25 pixels down.
        const float scale = std::min(static_cast<float>(cell) / w, static_cast<float>(cell) / h);
        auto draw = sprites.Draw(keys[i], {x + (static_cast<float>(cell) - w * scale) / 2,
                                           y + (static_cast<float>(cell) - h * scale) / 2, w * scale, h * scale});
        // Set to the same factor as the rectangle, so the slices scale along with the sprite.
        draw.SliceScale = scale;
        renderer->DrawSprite(draw);
        if (label > 0) {
            // Drops the folder: "sheep/running" is labelled "running".
            const auto name = keys[i].substr(keys[i].find('/') + 1);
            renderer->DrawText({.Text = name, .SizePixels = 12, .Tint = Palette("brownDark"),
                                .Box = {x - 6, y + static_cast<float>(cell) + 4, static_cast<float>(cell + 12), 16},
                                .Wrap = false, .BestFit = true, .MinSizePixels = 7});
        }
    }
    renderer->EndFrame();
    return renderer->SaveScreenshot(out) ? 0 : 1;
}

// A match screen at the reference size, drawn at offset (ox, 0) and scale s.
class Screen {
public:
    // Keeps references only, so the renderer and the library must outlive the screen.
    Screen(IRenderer& renderer, SpriteLibrary& sprites, float ox, float s) : r(renderer), lib(sprites), ox(ox), s(s) {}

    void Sprite(const std::string& key, float x, float y, float w, float h, float alpha = 1.0F) {
        // Maps reference units to pixels; only x gets the offset. With ox 552 and s 0.5, x = 190
        // lands at 552 + 95 = 647.
        auto draw = lib.Draw(key, {ox + x * s, y * s, w * s, h * s});
        draw.SliceScale = s;
        // Replaces only the alpha and leaves the tint's colours as the library set them.
        draw.Tint.A = alpha;
        r.DrawSprite(draw);
    }
    // The rectangle keeps its full size and FillAmount decides how much of it shows: 0.6 of a 300
    // wide bar is 180 units.
    void Fill(const std::string& key, float x, float y, float w, float h, float fill) {
        auto draw = lib.Draw(key, {ox + x * s, y * s, w * s, h * s});
        draw.SliceScale = s;
        draw.Fill = FillMethod::Horizontal;
        draw.FillAmount = fill;
        r.DrawSprite(draw);
    }
    void Text(const std::string& text, float size, const std::string& colour, float x, float y, float w, float h) {
        r.DrawText({.Text = text, .SizePixels = size * s, .Tint = Palette(colour),
                    .Box = {ox + x * s, y * s, w * s, h * s}, .Wrap = false, .Bold = true});
    }

    IRenderer& r;
    SpriteLibrary& lib;
    float ox;
    float s;
};

// Later sprites cover earlier ones, so each avatar goes on after its frame and before its ring.
// The 136 wide avatar sits 22 units inside the 180 wide frame on each side.
void TopBar(Screen& sc, bool playerTurn, int ownLeft, int opponentLeft) {
    sc.Sprite("match/top_bar", 0, 0, 1080, 300);
    sc.Sprite("match/avatar_frame_player", 40, 34, 180, 180);
    sc.Sprite("avatars/shepherd", 62, 56, 136, 136);
    sc.Sprite("match/avatar_ring_player", 40, 34, 180, 180);
    sc.Sprite("match/avatar_frame_opponent", 860, 34, 180, 180);
    sc.Sprite("avatars/ram", 882, 56, 136, 136);
    sc.Sprite("match/avatar_ring_opponent", 860, 34, 180, 180);
    // The side to move gets the coloured plate and the other the plain one; the text colours below
    // make the same choice so that the numbers stay readable.
    sc.Sprite(playerTurn ? "match/counter_plate_player" : "match/sheep_counter", 236, 48, 220, 84);
    sc.Sprite(playerTurn ? "match/sheep_counter" : "match/counter_plate_opponent", 624, 48, 220, 84);
    sc.Sprite("match/sheep_counter_icon", 250, 56, 64, 64);
    sc.Sprite("match/sheep_counter_icon", 638, 56, 64, 64);
    sc.Text(std::to_string(ownLeft) + "/7", 44, playerTurn ? "white" : "brownDark", 310, 52, 140, 68);
    sc.Text(std::to_string(opponentLeft) + "/7", 44, playerTurn ? "brownDark" : "white", 698, 52, 140, 68);
    sc.Sprite("match/timer_track", 236, 160, 300, 44);
    sc.Sprite("match/timer_track", 544, 160, 300, 44);
    // Only the active side's track is filled, at that track's own x.
    sc.Fill(playerTurn ? "match/timer_fill_player" : "match/timer_fill_opponent", playerTurn ? 236 : 544, 160, 300, 44,
            0.6F);
    sc.Sprite("match/timer_icon", 508, 56, 64, 64);
    sc.Text("12", 40, "brownDark", 490, 116, 100, 44);
}

// Draws a board from text, one character per 120 unit cell. The frame is sized for 7 rows of 8
// characters, 960 x 840, and reaches 28 units beyond it on each side.
void Field(Screen& sc, const std::vector<std::string>& rows, bool own) {
    const float x0 = 60;
    const float y0 = 600;
    sc.Sprite("match/field_frame", x0 - 28, y0 - 28, 960 + 56, 840 + 56);
    sc.Sprite(own ? "match/side_flag_player" : "match/side_flag_opponent", x0 - 40, y0 - 110, 80, 100);
    const char* emotions[] = {"safe", "aware", "surprised", "happy", "scared", "sad", "angry"};
    // Counts sheep over the whole board, so the emotions rotate in reading order and the eighth
    // sheep starts again with "safe".
    int sheep = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t col = 0; col < rows[r].size(); ++col) {
            const float x = x0 + static_cast<float>(col) * 120;
            const float y = y0 + static_cast<float>(r) * 120;
            std::string tile = "tiles/tile_grass";
            std::string top;
            // A case may replace the ground tile, add a sprite on top, or both. Characters without
            // a case, such as 'g', leave plain grass.
            switch (rows[r][col]) {
                case 'o': tile = "tiles/tile_open"; top = std::string("sheep/emotion_") + emotions[sheep++ % 7]; break;
                case 'm': top = "tiles/mark_miss"; break;
                case 'P': tile = "tiles/tile_hit_player"; break;
                case 'H': tile = "tiles/tile_hit_opponent"; break;
                case 'Q': tile = "tiles/tile_revealed_player"; break;
                case 'R': tile = "tiles/tile_revealed_opponent"; break;
                case 'f': tile = "tiles/tile_fence"; break;
                case 'w': tile = "tiles/tile_water"; break;
                case 'r': tile = "tiles/tile_rock"; break;
                case 'h': tile = "tiles/tile_hovered"; break;
                case 'b': top = "tiles/selection_boosted"; break;
                case 'x': tile = "tiles/tile_open"; top = "tiles/selection_blocked"; break;
                default: break;
            }
            sc.Sprite(tile, x, y, 120, 120);
            // The top sprite must follow its tile or it would be hidden. Sheep, recognised by
            // their key prefix, are raised 10 units.
            if (!top.empty()) sc.Sprite(top, x, top.rfind("sheep/", 0) == 0 ? y - 10 : y, 120, 120);
        }
    }
}

void Slots(Screen& sc) {
    sc.Sprite("slots/slots_panel", 180, 1580, 720, 260);
    const char* logos[] = {"boosters/trimmer_strike_logo", "boosters/blade_runner_logo", "boosters/mowmentum_logo"};
    for (int i = 0; i < 3; ++i) {
        const float x = 210.0F + static_cast<float>(i) * 230.0F;
        const float y = 1600;
        // The third slot is shown locked and skips the logo and the amount badge.
        if (i == 2) {
            sc.Sprite("slots/slot_locked", x, y, 200, 200);
            continue;
        }
        sc.Sprite("slots/slot_filled", x, y, 200, 200);
        sc.Sprite(logos[i], x + 30, y + 22, 140, 140);
        sc.Sprite("slots/amount_badge", x + 32, y + 146, 136, 60);
        sc.Text(i == 0 ? "3/5" : "1/3", 40, "white", x + 32, y + 148, 136, 54);
    }
    sc.Sprite("match/pause_button", 40, 1660, 96, 100);
}

// Puts both screens side by side with a gap of 24 units. At scale 0.5 the picture is 1080 + 12 =
// 1092 pixels wide and 960 high.
int Mockup(const fs::path& out, float scale) {
    const float w = 1080 * scale;
    const int width = static_cast<int>(w * 2 + 24 * scale);
    auto renderer = SdlRenderer::CreateSoftware({width, static_cast<int>(1920 * scale)}, RendererOptions{.ContentDir = kContent, .FontRegular = {}, .FontBold = {}});
    if (!renderer) return 1;
    SpriteLibrary sprites(kContent);
    renderer->BeginFrame(Palette("brownDark"));

    // The user's turn: the opponent's field, a booster being aimed.
    Screen a(*renderer, sprites, 0, scale);
    a.Sprite("match/background", 0, 0, 1080, 1920);
    TopBar(a, true, 6, 4);
    a.Sprite("match/callout_player_turn", 190, 330, 700, 180);
    a.Text("Your turn", 64, "white", 190, 348, 700, 120);
    Field(a, {"wggmgggr", "gfffgmgg", "gfRfggHg", "gfRfggHg", "gfffmggg", "ggmhgbbw", "rggggbxg"}, false);
    // Covers columns 5 and 6 of rows 5 and 6, the same four cells that the board text marks with
    // 'b', 'b', 'b' and 'x'.
    a.Sprite("boosters/shape_quad_square", 60 + 5 * 120, 600 + 5 * 120, 240, 240);
    a.Sprite("sheep/running", 20, 860, 150, 120);
    Slots(a);
    // Drawn after Slots so that it lies over the middle slot at 440, 1600, reaching 20 units past
    // its sides and 18 past its top and bottom.
    a.Sprite("slots/slot_selected", 420, 1582, 240, 236);
    a.Sprite("slots/slot_drag_ghost", 700, 1200, 180, 180);
    // Centred on the ghost, 18 units in from each edge, and partly transparent.
    a.Sprite("boosters/blade_runner_logo", 718, 1218, 144, 144, 0.6F);

    // The bot's turn: the user's own field with the flock reacting.
    Screen b(*renderer, sprites, w + 24 * scale, scale);
    b.Sprite("match/background", 0, 0, 1080, 1920);
    TopBar(b, false, 5, 4);
    b.Sprite("match/callout_opponent_turn", 190, 330, 700, 180);
    b.Text("Opponent's turn", 48, "white", 190, 348, 700, 120);
    Field(b, {"gogmggwg", "gogmggog", "mogggoog", "ggPgfffg", "rgggfQfm", "googfQfg", "wggmfffg"}, true);
    // Lies over the 'P' cell in column 2 of row 3, whose corner is at 300, 960, but 20 units
    // higher.
    b.Sprite("effects/hit_burst", 300, 940, 120, 120, 0.9F);
    Slots(b);

    renderer->EndFrame();
    return renderer->SaveScreenshot(out) ? 0 : 1;
}

}  // namespace

// Exit code 2 means wrong usage, 1 a failed drawing or save. A size or scale that does not start
// with a number makes stoi or stof throw.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // At least four arguments, because a sheet needs one folder or more after the cell size.
    if (args.size() >= 4 && args[0] == "sheet") {
        return Sheet(args[1], std::stoi(args[2]), {args.begin() + 3, args.end()});
    }
    if (args.size() == 3 && args[0] == "mockup") return Mockup(args[1], std::stof(args[2]));
    std::fprintf(stderr, "usage: ramfold_art_sheet sheet OUT.png CELL FOLDER... | mockup OUT.png SCALE\n");
    return 2;
}
