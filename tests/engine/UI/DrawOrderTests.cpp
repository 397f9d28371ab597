/*
 * Pins down what is drawn, in which order and where, and that the pointer hits what lies on top.
 * The scene tests fill a fixture, call Draw, and read the names, rectangles, tints and clips the
 * renderer recorded for that frame. Hit tests probe the same scene in output pixels, where y grows
 * downwards from the top left, while UI positions grow upwards from the canvas centre. The final
 * test splits drawing into Record and Present, where Present draws only for a changed frame, a new
 * renderer or a forced call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Scene/SpriteRenderer.h"
#include "engine/UI/CanvasGroup.h"
#include "tests/engine/Scene/SceneTestSupport.h"

using namespace Engine::Scene;
using namespace Engine::UI;
using SceneTesting::SceneFixture;

namespace {
struct DrawOrderTest : ::testing::Test, SceneFixture {};
}  // namespace

TEST_F(DrawOrderTest, CanvasesSortByLayerThenOrderThenCreationAndTreesDrawDepthFirst) {
    // Layers rank Game, Overlay, UI here, and the layer is compared before the order: the Overlay
    // canvas at -3 still draws after the sprite at 101 on Game. FirstUi and LaterUi tie on both,
    // so the one created first draws first.
    auto& top = AddCanvas("Top", "UI", 5);
    auto& game = AddCanvas("GameLayer", "Game", 100);
    auto& overlay = AddCanvas("OverlayLayer", "Overlay", -3);
    auto& firstUi = AddCanvas("FirstUi", "UI", 0);
    auto& laterUi = AddCanvas("LaterUi", "UI", 0);
    AddImage(top, "top", 0, 0, 100, 100);
    AddImage(game, "game", 0, 0, 100, 100);
    AddImage(overlay, "overlay", 0, 0, 100, 100);
    auto& parent = AddImage(firstUi, "parent", 0, 0, 100, 100);
    AddImage(parent.GetNode(), "child", 0, 0, 10, 10);
    AddImage(firstUi, "sibling", 0, 0, 100, 100);
    AddImage(laterUi, "later", 0, 0, 100, 100);
    auto& world = scene->CreateRoot("WorldSprite");
    auto& sprite = world.AddComponent<SpriteRenderer>();
    sprite.SpriteKey = "sheep";
    sprite.SetSortingLayerName("Game");
    sprite.SetSortingOrder(101);

    Draw();
    EXPECT_EQ(renderer.what, (std::vector<std::string>{"game", "sheep", "overlay", "parent", "child", "sibling", "later", "top"}));

    // Moving to the front among siblings puts it on top.
    parent.GetNode().SetAsLastSibling();
    game.GetComponent<Canvas>()->SetSortingLayerName("Overlay");  // a highlight lifts it
    Draw();
    EXPECT_EQ(renderer.what, (std::vector<std::string>{"sheep", "overlay", "game", "sibling", "parent", "child", "later", "top"}));
}

// Whatever is drawn last at a point is what the pointer hits there.
TEST_F(DrawOrderTest, RaycastPicksWhatIsDrawnOnTop) {
    auto& back = AddCanvas("Back", "UI", 0);
    auto& front = AddCanvas("Front", "UI", 1);
    AddImage(back, "big", 0, 0, 800, 800);
    auto& overlapA = AddImage(back, "a", -100, 0, 300, 300);
    AddImage(back, "b", 100, 0, 300, 300);
    AddImage(front, "corner", 300, 300, 100, 100);
    auto& label = SceneFixture::AddRect(back, "label", -100, 0, 300, 300).AddComponent<Text>();
    label.Value = "not a target";  // texts do not take the pointer by default
    auto& hiddenByGroup = AddImage(back, "ghost", 0, -300, 200, 100);
    // This affects the pointer only: ghost is still there to be drawn, but the probe at (540,
    // 1260) inside it must reach big. The same holds for decor below, probed at (540, 660).
    hiddenByGroup.GetNode().AddComponent<CanvasGroup>().BlocksRaycasts = false;
    auto& noTarget = AddImage(back, "decor", 0, 300, 100, 100);
    noTarget.RaycastTarget = false;

    Draw();
    const std::vector<std::string> drawn = renderer.what;
    // Canvas centre is (540, 960) in top-left pixels.
    struct Probe {
        float x, y;
        const char* expected;
    } const probes[] = {
        {540 - 150, 960, "a"},      {540, 960, "b"},           {540 + 200, 960, "b"},
        {540 + 300, 960 - 300, "corner"}, {540, 960 + 300, "big"}, {540, 960 - 300, "big"},
        {20, 20, nullptr},
    };
    // A probe is the canvas centre plus the offset in x and minus the offset in y, so corner at
    // (300, 300) is found at (840, 660). At x = 540 both a (290 to 590) and b (490 to 790) cover
    // the point, and the later sibling b wins.
    for (const auto& p : probes) {
        Node* hit = HitAt(p.x, p.y);
        if (p.expected == nullptr) {
            EXPECT_EQ(hit, nullptr) << p.x << "," << p.y;
        } else {
            ASSERT_NE(hit, nullptr) << p.expected;
            EXPECT_EQ(hit->Name(), p.expected) << p.x << "," << p.y;
        }
    }
    overlapA.GetNode().SetAsLastSibling();
    // Asked before the next Draw: the hit test must follow the new sibling order without waiting
    // for a frame.
    EXPECT_EQ(HitAt(540, 960)->Name(), "a") << "the new top-most sibling takes the pointer";
    Draw();
    const auto at = [&](const std::string& n) { return std::find(renderer.what.begin(), renderer.what.end(), n); };
    EXPECT_GT(at("a"), at("b"));
}

TEST_F(DrawOrderTest, MasksClipDrawingAndHitsAndGroupsMultiplyAlpha) {
    auto& canvas = AddCanvas("Canvas");
    auto& viewport = SceneFixture::AddRect(canvas, "Viewport", 0, 0, 200, 200);
    viewport.AddComponent<RectMask2D>();
    viewport.AddComponent<CanvasGroup>().Alpha = 0.5F;
    auto& inner = SceneFixture::AddRect(viewport, "Inner", 0, 0, 400, 400);
    inner.AddComponent<CanvasGroup>().Alpha = 0.5F;
    auto& content = AddImage(inner, "content", 0, 0, 400, 400);
    AddImage(canvas, "after", 0, 0, 10, 10);

    Draw();
    EXPECT_EQ(renderer.what, (std::vector<std::string>{"push", "content", "pop", "after"}));
    ASSERT_EQ(renderer.clips.size(), 1U);
    EXPECT_FLOAT_EQ(renderer.clips[0].X, 440);
    EXPECT_FLOAT_EQ(renderer.clips[0].Y, 860);
    EXPECT_FLOAT_EQ(renderer.clips[0].Width, 200);
    ASSERT_EQ(renderer.sprites.size(), 2U);
    EXPECT_FLOAT_EQ(renderer.sprites[0].Tint.A, 0.25F);
    EXPECT_FLOAT_EQ(renderer.sprites[0].Dest.Width, 400);

    // Content reaches from 340 to 740 across, the mask only from 440 to 640. So 690 is inside the
    // content but cut off by the mask, while 630 is inside both.
    EXPECT_EQ(HitAt(540 + 150, 960), nullptr) << "outside the mask the content is not there";
    EXPECT_EQ(HitAt(540 + 90, 960), &content.GetNode());
}

TEST_F(DrawOrderTest, ImagesAndTextsReachTheRendererInOutputPixels) {
    renderer.size = {540, 960};  // half the reference: everything halves
    auto& canvas = AddCanvas("Canvas");
    // Borders and missing keys are set before the first Draw, since the result of a sprite lookup
    // is kept and not asked for again.
    sprites->borders["panel"] = {12, 12, 8, 8};
    auto& panel = AddImage(canvas, "panel", 0, 0, 400, 200);
    panel.Type = ImageType::Sliced;
    panel.Color = {1, 0, 0, 1};
    auto& bar = AddImage(canvas, "bar", 0, -400, 600, 40);
    bar.Type = ImageType::Filled;
    bar.FillAmount = 0.25F;
    auto& plain = AddImage(canvas, "plain", 0, 400, 100, 100);
    plain.SpriteKey.clear();
    plain.Type = ImageType::Filled;
    plain.FillMethod = Engine::Render::FillMethod::Vertical;
    plain.FillAmount = 0.5F;
    auto& text = SceneFixture::AddRect(canvas, "Label", 0, 0, 300, 80).AddComponent<Text>();
    text.Value = "Hello";
    text.FontSize = 40;
    text.BestFit = true;
    sprites->missing["gone"] = 1;
    AddImage(canvas, "gone", 0, 0, 10, 10);

    Draw();
    // A second frame must replace the first in the recording; added together, they would give four
    // sprites instead of the two expected below.
    Draw();
    ASSERT_EQ(renderer.sprites.size(), 2U);
    const auto& p = renderer.sprites[0];
    EXPECT_FLOAT_EQ(p.Dest.X, 270 - 100);
    EXPECT_FLOAT_EQ(p.Dest.Y, 480 - 50);
    EXPECT_FLOAT_EQ(p.Dest.Width, 200);
    EXPECT_FLOAT_EQ(p.Slice.Left, 12);
    EXPECT_FLOAT_EQ(p.SliceScale, 0.5F) << "slice borders shrink with the canvas";
    EXPECT_FLOAT_EQ(p.Tint.G, 0);
    EXPECT_EQ(renderer.sprites[1].Fill, Engine::Render::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(renderer.sprites[1].FillAmount, 0.25F);
    ASSERT_EQ(renderer.fills.size(), 2U) << "no sprite: a plain rectangle (the missing one too)";
    // Without a sprite the rectangle arrives already cut to its fill. At half scale plain is 50
    // pixels high, from 255 to 305; filling half of it from the bottom leaves 280 to 305.
    EXPECT_FLOAT_EQ(renderer.fills[0].rect.Height, 25) << "half of 100 units at half scale";
    EXPECT_FLOAT_EQ(renderer.fills[0].rect.Y, 480 - 200 - 25 + 25) << "a vertical fill grows from the bottom";
    ASSERT_EQ(renderer.texts.size(), 1U);
    EXPECT_FLOAT_EQ(renderer.texts[0].SizePixels, 20);
    EXPECT_TRUE(renderer.texts[0].BestFit);
    EXPECT_FLOAT_EQ(renderer.texts[0].Box.Width, 150);
    // Two frames have been drawn by now, so the count already holds the lookups for these keys,
    // the missing one included, and a third frame must add none.
    const int lookups = sprites->lookups;
    Draw();
    EXPECT_EQ(sprites->lookups, lookups) << "sprites, found or missing, are looked up once";
}

// Over a crowded screen, the last sprite the renderer got at a point is the node hit there.
TEST_F(DrawOrderTest, HitTestingAgreesWithWhatTheRendererDrewLast) {
    const char* layers[] = {"UI", "Game", "Overlay"};
    for (int c = 0; c < 3; ++c) {
        // The sorting orders come out as 0, 1 and 2, but on three different layers, so the layers
        // decide: the UI canvas is created first and still draws last.
        auto& canvas = AddCanvas("Canvas" + std::to_string(c), layers[c], (c * 7) % 3);
        for (int i = 0; i < 12; ++i) {
            const float x = static_cast<float>((i * 137 + c * 61) % 700) - 350.0F;
            const float y = static_cast<float>((i * 89 + c * 193) % 1100) - 550.0F;
            auto& image = AddImage(canvas, "c" + std::to_string(c) + "i" + std::to_string(i), x, y, 260, 200);
            if (i % 3 == 0) AddImage(image.GetNode(), image.SpriteKey + "k", 40, -30, 120, 120);
            if (i % 4 == 1) image.GetNode().SetLocalScale({1.5F, 0.75F, 1});
        }
        // Child 3 is the image with i = 3, as the extra children hang under their images and not
        // under the canvas. It takes its own child, such as c0i3k, to the top with it.
        canvas.Child(3)->SetAsLastSibling();
    }
    Draw();
    int hits = 0;
    for (float y = 40; y < 1920; y += 53) {
        for (float x = 30; x < 1080; x += 47) {
            std::string expected;
            // There is no early exit: a later sprite overwrites an earlier one, so expected ends
            // as the last one drawn at the point, or empty where there is none. The comparison
            // below relies on a node's name and its picture's texture id being the same text.
            for (const auto& s : renderer.sprites) {
                const auto& d = s.Dest;
                if (x >= d.X && x <= d.X + d.Width && y >= d.Y && y <= d.Y + d.Height) expected = s.Picture->SourceTexture->Id;
            }
            Node* hit = HitAt(x, y);
            EXPECT_EQ(hit != nullptr ? hit->Name() : std::string(), expected) << x << "," << y;
            hits += hit != nullptr ? 1 : 0;
        }
    }
    // The grid has 36 rows of 23 points, 828 in all. Without a lower bound the test would also
    // pass if nothing were drawn and nothing hit.
    EXPECT_GT(hits, 100);
}

// A tile in world space: a sprite and a world-space canvas text, seen through the camera.
TEST_F(DrawOrderTest, WorldSpritesAndWorldCanvasesDrawThroughTheCamera) {
    auto& camNode = scene->CreateRoot("Camera");
    camNode.AddComponent<Camera>().OrthographicSize = 9.6F;  // 100 px a unit on 1920
    auto& field = scene->CreateRoot("Field Container");
    // The field and tile positions add up to (-2 + 1, 1 + 0) = (-1, 1). At 100 pixels a unit that
    // is 100 left of and 100 above the centre, or (440, 860) in output pixels.
    field.SetLocalPosition({-2, 1, 0});
    auto& tile = field.CreateChild("Tile", false);
    tile.SetLocalPosition({1, 0, 0});
    tile.SetLocalScale({0.8F, 0.8F, 1});
    auto& ground = tile.AddComponent<SpriteRenderer>();
    ground.SpriteKey = "tiles/miss";
    ground.Size = {1.25F, 1.25F};
    auto& coinNode = tile.CreateChild("Coins", true);
    coinNode.SetSizeDelta({1, 0.5F});
    auto& coinCanvas = coinNode.AddComponent<Canvas>();
    coinCanvas.Mode = RenderMode::WorldSpace;
    coinCanvas.SetSortingLayerName("Game");
    coinCanvas.SetSortingOrder(1);
    auto& coins = coinNode.AddComponent<Text>();
    coins.Value = "+3";
    coins.FontSize = 0.4F;

    Draw();
    EXPECT_EQ(renderer.what, (std::vector<std::string>{"tiles/miss", "+3"}));
    const auto& d = renderer.sprites.at(0).Dest;
    EXPECT_NEAR(d.Width, 100, 1e-3) << "1.25 units at scale 0.8";
    EXPECT_NEAR(d.X + d.Width / 2, 540 - 100, 1e-3);
    EXPECT_NEAR(d.Y + d.Height / 2, 960 - 100, 1e-3);
    EXPECT_NEAR(renderer.texts.at(0).SizePixels, 0.4F * 0.8F * 100, 1e-3);
    EXPECT_NEAR(renderer.texts.at(0).Box.Width, 80, 1e-3);
}

// A highlighted part of a screen lifts its own canvas above the tutorial's shade.
TEST_F(DrawOrderTest, ANestedCanvasWithItsOwnSortingIsDrawnAndHitAtItsOwnPlace) {
    auto& screen = AddCanvas("Screen", "Game", 0);
    screen.AddComponent<CanvasGroup>().Alpha = 0.5F;
    AddImage(screen, "background", 0, 0, 1000, 1000);
    auto& slot = AddImage(screen, "slot", 0, 0, 200, 200);
    auto& slotCanvas = slot.GetNode().AddComponent<Canvas>();
    // With the override on, slot leaves its place between background and after and is sorted as a
    // canvas of its own: after the rest of Screen, but still under Tutorial at order 5.
    slotCanvas.SetOverrideSorting(true);
    slotCanvas.SetSortingLayerName("Game");
    AddImage(screen, "after", 300, 300, 100, 100);
    auto& tutorial = AddCanvas("Tutorial", "Game", 5);
    AddImage(tutorial, "shade", 0, 0, 1080, 1920);

    Draw();
    EXPECT_EQ(renderer.what, (std::vector<std::string>{"background", "after", "slot", "shade"}));
    EXPECT_EQ(HitAt(540, 960)->Name(), "shade");
    // Overlay ranks above Game, so Tutorial's order no longer matters. Only the sorting moves:
    // alpha still follows the tree, where slot sits under Screen's group.
    slotCanvas.SetSortingLayerName("Overlay");
    Draw();
    EXPECT_EQ(renderer.what, (std::vector<std::string>{"background", "after", "shade", "slot"}));
    EXPECT_FLOAT_EQ(renderer.sprites.back().Tint.A, 0.5F) << "the screen's group still fades it";
    EXPECT_EQ(HitAt(540, 960)->Name(), "slot");
}

TEST_F(DrawOrderTest, PreservedAspectFitsTheSpriteInsideItsRect) {
    auto& canvas = AddCanvas("Canvas");
    auto& icon = AddImage(canvas, "icon", 0, 0, 200, 200);  // the fake sprites are 64 x 32
    // The picture is twice as wide as high. Filling the width gives 200 x 100, which fits; filling
    // the height would need 400 across. The spare 100 is split above and below, so the top edge is
    // at 910.
    icon.PreserveAspect = true;
    Draw();
    const auto& d = renderer.sprites.at(0).Dest;
    EXPECT_FLOAT_EQ(d.Width, 200);
    EXPECT_FLOAT_EQ(d.Height, 100);
    EXPECT_FLOAT_EQ(d.Y, 960 - 50) << "centred in the rect";
}

// Record notes a frame without drawing; Present draws it only when any drawn value differs from
// the frame it last drew on that renderer.
TEST(FrameDrawer, PresentsAFrameOnlyWhenWhatItShowsChanged) {
    SceneTesting::SceneFixture f;
    auto& canvas = f.AddCanvas("Canvas");
    auto& image = f.AddImage(canvas, "a", 0, 0, 100, 100);
    auto& label = f.AddRect(canvas, "label", 0, 300, 400, 80).AddComponent<Engine::UI::Text>();
    label.Value = "hi";
    Engine::UI::FrameDrawer drawer;
    drawer.Record(f.scenes, f.renderer);
    EXPECT_EQ(f.renderer.frames, 0);
    EXPECT_TRUE(drawer.Present(f.renderer));
    EXPECT_EQ(f.renderer.frames, 1);
    EXPECT_EQ(f.renderer.what, (std::vector<std::string>{"a", "hi"}));
    drawer.Record(f.scenes, f.renderer);
    EXPECT_FALSE(drawer.Changed());
    EXPECT_FALSE(drawer.Present(f.renderer));
    EXPECT_EQ(f.renderer.frames, 1);

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"moved", [&] { image.GetNode().SetAnchoredPosition({5.0F, 0.0F}); }},
        {"tinted", [&] { image.Color.A = 0.5F; }},
        {"text", [&] { label.Value = "ho"; }},
        {"picture", [&] { image.SpriteKey = "b"; }},
        {"filled", [&] {
             image.Type = Engine::UI::ImageType::Filled;
             image.FillAmount = 0.5F;
         }},
        {"hidden", [&] { label.GetNode().SetActive(false); }},
        {"clipped", [&] { canvas.AddComponent<Engine::UI::RectMask2D>(); }},
        {"screen size", [&] { f.renderer.size = {720, 1280}; }},
    };
    // The changes pile up: nothing is undone between cases, so each one has to differ from the
    // frame the case before it left. The second Record of a round finds the scene as it was just
    // drawn, and Present must then refuse to draw it again.
    for (const auto& c : cases) {
        c.apply();
        const int before = f.renderer.frames;
        drawer.Record(f.scenes, f.renderer);
        EXPECT_TRUE(drawer.Changed()) << c.change;
        EXPECT_TRUE(drawer.Present(f.renderer)) << c.change;
        EXPECT_EQ(f.renderer.frames, before + 1) << c.change;
        drawer.Record(f.scenes, f.renderer);
        EXPECT_FALSE(drawer.Present(f.renderer)) << c.change << ", once drawn";
    }
    // Another renderer has not got the frame yet; a forced present draws the same one again.
    SceneTesting::FakeRenderer other(720, 1280);
    // The scene and the output size equal what f.renderer last showed, so only the switch to
    // another renderer can make this Present draw.
    drawer.Record(f.scenes, other);
    EXPECT_TRUE(drawer.Present(other));
    EXPECT_EQ(other.what, f.renderer.what);
    drawer.Record(f.scenes, other);
    EXPECT_TRUE(drawer.Present(other, true));
    EXPECT_EQ(other.frames, 2);
}
