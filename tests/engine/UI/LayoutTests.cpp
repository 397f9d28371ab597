/*
 * Builds small node trees, runs one layout pass over them and compares the resulting child rects
 * with hand-computed positions. A layout component only moves anything when
 * `scenes.UpdateLayout()` runs, so each test sets its fields first, updates, then reads. Positions
 * are compared relative to the parent with y growing downward, which lets the expected numbers
 * read like padding and spacing added from the top-left corner.
 */
#include <gtest/gtest.h>

#include "engine/UI/Layout.h"
#include "tests/engine/Scene/SceneTestSupport.h"

using namespace Engine::Scene;
using namespace Engine::UI;
using SceneTesting::SceneFixture;

namespace {

// Gets the scene, the canvas helpers and the text measurer hook from SceneFixture, so every test
// starts with its own scene.
struct LayoutTest : ::testing::Test, SceneFixture {
    // A 400 x 300 group area with three children of the given sizes.
    Node& Area(std::vector<Vec2> sizes) {
        // Children are named C0, C1 and so on in creation order, which is also the order the
        // groups place them in. The tests look them up by these names.
        auto& canvas = AddCanvas("Canvas");
        auto& area = SceneFixture::AddRect(canvas, "Area", 0, 0, 400, 300);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            SceneFixture::AddRect(area, "C" + std::to_string(i), 0, 0, sizes[i].X, sizes[i].Y);
        }
        return area;
    }
    // Child rect relative to the area's top-left corner, y down.
    static RectF InArea(const Node& area, const std::string& child) {
        const RectF a = area.WorldRect();
        const RectF c = area.Find(child)->WorldRect();
        // World rects have y growing upward, so the distance from the top is the difference of the
        // two upper edges. A child whose upper edge is 5 below the area's upper edge gives y = 5.
        return {c.X - a.X, a.YMax() - c.YMax(), c.Width, c.Height};
    }
};

}  // namespace

// With the padding below, the inner room is 380 x 285. The row needs 50 + 60 + 70 plus two gaps of
// 10, so 200: centred it starts at 10 + (380 - 200) / 2 = 100, and at the right it starts at 390 -
// 200 = 190. Across the row each child is aligned on its own: the 20 high one sits at 5 + (285 -
// 20) / 2 = 137.5. Controlled and expanded, each child gets (380 - 20) / 3 = 120.
TEST_F(LayoutTest, HorizontalAndVerticalGroupsPlaceChildrenWithPaddingSpacingAndAlignment) {
    struct Case {
        const char* label;
        bool vertical;
        TextAnchor align;
        bool control;
        bool expand;
        std::vector<RectF> expected;  // x, y (from top-left), w, h
        // Preferred size along the group's axis, padding and gaps included: 180 + 20 + 20 = 220
        // for the row, 90 + 20 + 15 = 125 for the column. Controlled children count as 0, which
        // leaves 20 + 20 = 40.
        float preferredAlong;
    } const cases[] = {
        {"row, upper left", false, TextAnchor::UpperLeft, false, false,
         {{10, 5, 50, 20}, {70, 5, 60, 30}, {140, 5, 70, 40}}, 220},
        {"row, middle centre", false, TextAnchor::MiddleCenter, false, false,
         {{100, 137.5F, 50, 20}, {160, 132.5F, 60, 30}, {230, 127.5F, 70, 40}}, 220},
        {"row, lower right", false, TextAnchor::LowerRight, false, false,
         {{190, 270, 50, 20}, {250, 260, 60, 30}, {320, 250, 70, 40}}, 220},
        {"column, upper left", true, TextAnchor::UpperLeft, false, false,
         {{10, 5, 50, 20}, {10, 35, 60, 30}, {10, 75, 70, 40}}, 125},
        {"row, controlled and expanded", false, TextAnchor::UpperLeft, true, true,
         {{10, 5, 120, 285}, {140, 5, 120, 285}, {270, 5, 120, 285}}, 40},
    };
    for (const auto& c : cases) {
        // The cases share one scene. The frame lets the destroyed canvas go before the next one of
        // the same name is built.
        if (Node* old = scene->Root().Find("Canvas")) old->Destroy();
        Frame();
        auto& area = Area({{50, 20}, {60, 30}, {70, 40}});
        // Both groups share this base, so the settings below are written once for either
        // direction.
        HorizontalOrVerticalLayoutGroup* g = nullptr;
        if (c.vertical) {
            g = &area.AddComponent<VerticalLayoutGroup>();
        } else {
            g = &area.AddComponent<HorizontalLayoutGroup>();
        }
        // Left, right, top, bottom. Top and bottom differ, so swapping them would show in the
        // expected y values.
        g->Padding = {10, 10, 5, 10};
        g->Spacing = 10;
        g->ChildAlignment = c.align;
        g->ChildControlWidth = g->ChildControlHeight = c.control;
        g->ChildForceExpandWidth = g->ChildForceExpandHeight = c.expand;
        // Controlled children have no preferred size here: the expansion shares the room.
        scenes.UpdateLayout();
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const RectF r = InArea(area, "C" + std::to_string(i));
            const RectF& e = c.expected[i];
            EXPECT_NEAR(r.X, e.X, 1e-3) << c.label << " child " << i;
            EXPECT_NEAR(r.Y, e.Y, 1e-3) << c.label << " child " << i;
            EXPECT_NEAR(r.Width, e.Width, 1e-3) << c.label << " child " << i;
            EXPECT_NEAR(r.Height, e.Height, 1e-3) << c.label << " child " << i;
        }
        EXPECT_NEAR(LayoutUtility::GetPreferredSize(area, c.vertical ? 1 : 0), c.preferredAlong, 1e-3) << c.label;
    }
}

TEST_F(LayoutTest, GridFillsRowsAndAnInactiveOrIgnoredChildTakesNoCell) {
    // The 1 x 1 sizes are placeholders that the grid replaces with its cell size.
    auto& area = Area({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    // C1 is inactive and C2 opts out of layout, so C0, C3 and C4 take the first three cells. With
    // two columns, C3 lands at x = 5 + 100 + 10 = 115 in the first row and C4 starts the second
    // row at y = 5 + 50 + 20 = 75.
    area.Find("C1")->SetActive(false);
    area.Find("C2")->AddComponent<LayoutElement>().IgnoreLayout = true;
    auto& grid = area.AddComponent<GridLayoutGroup>();
    grid.CellSize = {100, 50};
    grid.Spacing = {10, 20};
    grid.Padding = {5, 5, 5, 5};
    grid.Constraint = GridLayoutGroup::GridConstraint::FixedColumnCount;
    grid.ConstraintCount = 2;
    scenes.UpdateLayout();
    const RectF c0 = InArea(area, "C0");
    const RectF c3 = InArea(area, "C3");
    const RectF c4 = InArea(area, "C4");
    EXPECT_NEAR(c0.X, 5, 1e-3);
    EXPECT_NEAR(c0.Width, 100, 1e-3);
    EXPECT_NEAR(c3.X, 115, 1e-3);
    EXPECT_NEAR(c3.Y, 5, 1e-3);
    EXPECT_NEAR(c4.X, 5, 1e-3);
    EXPECT_NEAR(c4.Y, 75, 1e-3);
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(area, 1), 5 + 50 + 20 + 50 + 5, 1e-3);
    grid.Constraint = GridLayoutGroup::GridConstraint::Flexible;  // 400 wide: three 100s fit with 10 gaps
    scenes.UpdateLayout();
    // C4 is now third in a single row: 5 + 2 * (100 + 10) = 225. A fourth cell would need 430 of
    // the 390 inside the padding.
    EXPECT_NEAR(InArea(area, "C4").X, 225, 1e-3);
}

TEST_F(LayoutTest, FitterSizesItsRectToTextAndToAGroup) {
    auto& canvas = AddCanvas("Canvas");
    auto& label = SceneFixture::AddRect(canvas, "Label", 0, 0, 10, 10);
    auto& text = label.AddComponent<Text>();
    text.Value = "abcd";
    text.FontSize = 20;
    // A fixed formula stands in for real font metrics, so the result is exact: 4 characters at
    // size 20 measure 80 x 30. The height of 30 differs from the rect's 10, which shows that the
    // axis without a fit mode is left alone.
    scenes.SetTextMeasurer([](const std::string& s, float size, float, bool, bool) {
        return Vec2{static_cast<float>(s.size()) * size, size * 1.5F};
    });
    auto& fitter = label.AddComponent<ContentSizeFitter>();
    fitter.HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scenes.UpdateLayout();
    EXPECT_NEAR(label.Size().X, 80, 1e-3);
    EXPECT_NEAR(label.Size().Y, 10, 1e-3) << "unconstrained axis unchanged";

    // A list that grows with its content: fitter on the group's own node.
    auto& list = SceneFixture::AddRect(canvas, "List", 0, 0, 300, 10);
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    column.Spacing = 4;
    column.Padding = {0, 0, 6, 6};
    for (int i = 0; i < 3; ++i) SceneFixture::AddRect(list, "Row" + std::to_string(i), 0, 0, 300, 30);
    // The fitter reads the preferred height of the group beside it, so the list grows from 10 to 6
    // + 90 + 8 + 6 = 110. Row2 starts below two rows and two gaps, at 6 + 2 * 34 = 74.
    list.AddComponent<ContentSizeFitter>().VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scenes.UpdateLayout();
    EXPECT_NEAR(list.Size().Y, 6 + 30 * 3 + 4 * 2 + 6, 1e-3);
    EXPECT_NEAR(InArea(list, "Row2").Y, 6 + 2 * 34, 1e-3);
}
