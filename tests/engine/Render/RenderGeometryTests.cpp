/*
 * Checks the pure geometry behind drawing: clip intersection, nine-slice pieces, partial fills,
 * rotation and text layout. Nothing is painted; rectangles, fans and lines of text come back as
 * values and are compared with numbers worked out by hand. Coordinates have y pointing down, and
 * fill fans live in a unit square whose centre is (0.5, 0.5). Text is laid out with artificial
 * metrics passed in as functions, so no font is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Render/RenderGeometry.h"
#include "engine/Render/TextLayout.h"

using namespace Engine::Render;

namespace {

// Compares with a small tolerance, since scaling and subtracting floats need not give the exact
// value.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.X, x, 1e-4F);
    EXPECT_NEAR(r.Y, y, 1e-4F);
    EXPECT_NEAR(r.Width, w, 1e-4F);
    EXPECT_NEAR(r.Height, h, 1e-4F);
}

// Sums the triangles that share the first point, each as half the absolute cross product. A
// quarter fan of (0.5, 0.5), (0.5, 0), (1, 0), (1, 0.5) gives 0.125 + 0.125 = 0.25. Triangles that
// overlapped would add up and not cancel, so they would show as too much area. Writing the bound
// as i + 1 keeps an empty fan from wrapping the unsigned size.
float PolygonArea(const std::vector<Vector2>& fan) {
    float area = 0.0F;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vector2 a = fan[0];
        const Vector2 b = fan[i];
        const Vector2 c = fan[i + 1];
        area += std::abs((b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y)) * 0.5F;
    }
    return area;
}

}  // namespace

TEST(ClipIntersection, CasesOfOverlap) {
    struct Case {
        Rect a, b;
        Rect expected;
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, {50, 50, 100, 100}, {50, 50, 50, 50}},
        {{0, 0, 100, 100}, {10, 10, 20, 20}, {10, 10, 20, 20}},  // nested
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},        // apart
        {{0, 0, 10, 10}, {10, 0, 10, 10}, {10, 0, 0, 10}},       // touching edges
    };
    // The result starts at the larger left and top edges, and its size never drops below zero:
    // boxes 0 to 10 and 20 to 25 give 20 with width 0, not -10.
    for (const auto& c : cases) {
        const Rect r = Intersect(c.a, c.b);
        ExpectRect(r, c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height);
    }
    // A width of zero is enough to be empty, even though the height here is 10.
    EXPECT_TRUE(IsEmpty(Intersect({0, 0, 10, 10}, {10, 0, 10, 10})));
}

TEST(NineSliceGeometry, CornersKeepTheirSizeAndTheCentreStretches) {
    // The borders are left 16, right 8, top 12, bottom 20. They are cut unscaled from the source
    // but doubled in the destination, to 32, 16, 24 and 40. The centre takes what is left: 64 - 16
    // - 8 = 40 by 64 - 12 - 20 = 32 in the source. Pieces come row by row, so 0 is the top left, 4
    // the centre and 8 the bottom right.
    const auto pieces = NineSlice({0, 0, 64, 64}, {100, 200, 300, 150}, {16, 8, 12, 20}, 2.0F);
    ASSERT_EQ(pieces.size(), 9U);
    ExpectRect(pieces[0].Source, 0, 0, 16, 12);
    ExpectRect(pieces[0].Dest, 100, 200, 32, 24);
    ExpectRect(pieces[4].Source, 16, 12, 40, 32);              // centre
    ExpectRect(pieces[4].Dest, 132, 224, 300 - 32 - 16, 150 - 24 - 40);
    ExpectRect(pieces[8].Source, 56, 44, 8, 20);
    ExpectRect(pieces[8].Dest, 400 - 16, 350 - 40, 16, 40);
    float area = 0.0F;
    for (const auto& p : pieces) area += p.Dest.Width * p.Dest.Height;
    EXPECT_NEAR(area, 300.0F * 150.0F, 0.5F);  // no gaps, no overlaps
}

TEST(NineSliceGeometry, BordersShrinkWhenTheDestinationIsTooSmall) {
    // 40 px of borders at scale 1 into a 20 px wide box: both halve, no centre column.
    const auto pieces = NineSlice({0, 0, 64, 64}, {0, 0, 20, 100}, {20, 20, 10, 10}, 1.0F);
    // Two columns times three rows remain, since a column without width produces no pieces. Index
    // 1 is therefore the top right corner. The vertical borders fit into 100 px and keep their 10
    // px.
    ASSERT_EQ(pieces.size(), 6U);
    ExpectRect(pieces[0].Dest, 0, 0, 10, 10);
    ExpectRect(pieces[1].Dest, 10, 0, 10, 10);
    for (const auto& p : pieces) {
        EXPECT_GE(p.Dest.X, 0.0F);
        EXPECT_LE(p.Dest.X + p.Dest.Width, 20.0F + 1e-4F);
    }
}

TEST(FillGeometry, LinearFillsCutSourceAndDestTogether) {
    // The destination is twice the source on both axes, so a quarter cut of 25 source pixels has
    // to come out as 50 on screen; cutting only one of the two would stretch the picture.
    const SpritePiece whole{{0, 0, 100, 50}, {10, 20, 200, 100}};
    struct Case {
        FillMethod method;
        bool fromEnd;
        Rect source, dest;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, false, {0, 0, 25, 50}, {10, 20, 50, 100}},
        {FillMethod::Horizontal, true, {75, 0, 25, 50}, {160, 20, 50, 100}},
        {FillMethod::Vertical, false, {0, 37.5F, 100, 12.5F}, {10, 95, 200, 25}},  // from the bottom
        {FillMethod::Vertical, true, {0, 0, 100, 12.5F}, {10, 20, 200, 25}},
    };
    for (const auto& c : cases) {
        // For a vertical fill from the bottom, the cut starts three quarters down: 0.75 * 50 =
        // 37.5 in the source and 20 + 75 = 95 in the destination.
        const auto cut = CutFill(whole, c.method, 0.25F, c.fromEnd);
        ExpectRect(cut.Source, c.source.X, c.source.Y, c.source.Width, c.source.Height);
        ExpectRect(cut.Dest, c.dest.X, c.dest.Y, c.dest.Width, c.dest.Height);
    }
    ExpectRect(CutFill(whole, FillMethod::Horizontal, 7.0F, false).Dest, 10, 20, 200, 100);  // clamped
}

TEST(FillGeometry, RadialFanStartsAtTwelveAndSweepsClockwise) {
    EXPECT_TRUE(RadialFillFan(0.0F, false).empty());
    struct Case {
        float amount;
        float area;
        std::size_t points;
    };
    // By angle, each eighth of a turn covers an eighth of the square.
    const Case cases[] = {{0.125F, 0.125F, 3}, {0.25F, 0.25F, 4}, {0.5F, 0.5F, 5}, {1.0F, 1.0F, 7}};
    for (const auto& c : cases) {
        const auto fan = RadialFillFan(c.amount, false);
        EXPECT_EQ(fan.size(), c.points) << c.amount;
        EXPECT_NEAR(PolygonArea(fan), c.area, 1e-4F) << c.amount;
    }
    // Point 0 is the centre, so point 1 is where the sweep begins.
    const auto quarter = RadialFillFan(0.25F, false);
    EXPECT_NEAR(quarter[1].X, 0.5F, 1e-5F);
    EXPECT_NEAR(quarter[1].Y, 0.0F, 1e-5F);
    EXPECT_NEAR(quarter.back().X, 1.0F, 1e-5F);  // 3 o'clock
    EXPECT_NEAR(quarter.back().Y, 0.5F, 1e-5F);
    const auto backwards = RadialFillFan(0.25F, true);
    EXPECT_NEAR(backwards.back().X, 0.0F, 1e-5F);  // 9 o'clock
}

TEST(Rotation, AboutAPivotClockwiseOnScreen) {
    // The offset from the pivot is (10, 0); a quarter turn makes it (0, 10), which lands on (10,
    // 20).
    const auto p = RotateAbout({20, 10}, {10, 10}, 90.0F);
    EXPECT_NEAR(p.X, 10.0F, 1e-4F);
    EXPECT_NEAR(p.Y, 20.0F, 1e-4F);  // right of the pivot goes below it (y down)
}

namespace {

// One unit per byte, so widths are easy to read.
TextMetrics UnitMetrics() {
    TextMetrics m;
    m.LineWidth = [](std::string_view line) { return static_cast<float>(line.size()); };
    // The skip separates the tops of successive lines, while the height is what the last line
    // occupies. Different values show which of them is used: two lines measure 2 + 1.5, not 2 + 2.
    m.LineSkip = 2.0F;
    m.LineHeight = 1.5F;
    return m;
}

// Keeps only the text of the lines, so that a layout can be compared with a plain list.
std::vector<std::string> LinesOf(const TextBlock& block) {
    std::vector<std::string> lines;
    for (const auto& l : block.Lines) lines.push_back(l.Text);
    return lines;
}

}  // namespace

TEST(TextLayout, WrapsBetweenWordsBreaksLongWordsAndKeepsNewlines) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        float width;
        bool wrap;
        Lines expected;
    };
    // "one two" is 7 units and just fits, so a line may fill the limit exactly. A word with no
    // break point is cut every 4 units, an empty line between two newlines survives, and runs of
    // spaces shrink to one and vanish at the ends.
    const Case cases[] = {
        {"one two three", 7, true, {"one two", "three"}},
        {"one two three", 7, false, {"one two three"}},
        {"abcdefghij", 4, true, {"abcd", "efgh", "ij"}},
        {"a\n\nb", 10, true, {"a", "", "b"}},
        {"  spaced   out  ", 20, true, {"spaced out"}},
    };
    for (const auto& c : cases) EXPECT_EQ(LinesOf(LayoutText(c.text, c.width, c.wrap, UnitMetrics())), c.expected) << c.text;

    const auto block = LayoutText("one two three", 7, true, UnitMetrics());
    // The block is as wide as its longest line, "one two"; "three" has only 5.
    EXPECT_FLOAT_EQ(block.Size.X, 7.0F);
    EXPECT_FLOAT_EQ(block.Size.Y, 2.0F + 1.5F);
    EXPECT_FLOAT_EQ(LayoutText("", 7, true, UnitMetrics()).Size.Y, 0.0F);
}

TEST(TextLayout, LongWordsBreakOnlyBetweenUtf8Characters) {
    // "é" is two bytes: with a limit of 3 bytes a piece never splits one.
    const auto lines = LinesOf(LayoutText("ééé", 3, true, UnitMetrics()));
    EXPECT_EQ(lines, (std::vector<std::string>{"é", "é", "é"}));
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    // The width is ten times the size, so a 255 px box gives 25, a 1000 px box is held at the
    // upper bound of 40, and a 50 px box would need 5, below the lower bound of 10.
    const auto measure = [](float size) { return Vector2{size * 10.0F, size}; };
    EXPECT_FLOAT_EQ(BestFitSize(40, 10, {255, 100}, measure), 25.0F);
    EXPECT_FLOAT_EQ(BestFitSize(40, 10, {1000, 100}, measure), 40.0F);
    EXPECT_FLOAT_EQ(BestFitSize(40, 10, {50, 100}, measure), 10.0F);  // nothing fits: the minimum
}
