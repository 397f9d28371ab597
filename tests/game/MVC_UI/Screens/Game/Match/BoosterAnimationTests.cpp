/*
 * Plays the booster shapes over a grid of bare tile views, one sixtieth of a second at a time, and
 * checks when each tile is redrawn, where the shape stands and what duration is published. The
 * fixture's constructor builds the container of shapes; a test then calls Grid to make the tiles
 * and initialize the container, Select to activate a booster on the user's move, and Play to run
 * the animation and record a trace. The booster service is shared by the container and the tests,
 * and its signals carry select, drag, cancel and highlight to the shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene/SceneManager.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/UI/AnimationComponents.h"
#include "engine/UI/BuiltinComponents.h"
#include "game/GamePlay/Data/DrawOpponentFieldMode.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotFactory.h"
#include "game/MVC_UI/Screens/Game/Match/BoosterAnimationComponentTypes.h"
#include "game/MVC_UI/Screens/Game/Match/BoosterAnimatorsContainer.h"
#include "game/MVC_UI/Screens/Game/Match/TileOverlayHighlight.h"
#include "tests/game/GamePlay/Match/MatchWorld.h"

namespace {

namespace Match = QuorvexGames::Ramfold::MVC::Screens::Game::Match;
using MatchFakes::Data::Vector2;
using Usage = QuorvexGames::Ramfold::Services::Configs::BoosterUsageType;
using Drawer = QuorvexGames::Ramfold::GamePlay::Data::TileDrawerType;
namespace TileTypes = QuorvexGames::Ramfold::GamePlay::Data;

constexpr float TILE = Match::TileView::NATIVE_SIZE;
// Also the unit of the timing checks: a tolerance of 2 * FRAME is about 0.033 seconds.
constexpr double FRAME = 1.0 / 60.0;

// The shipped booster shapes over a field of bare tile views on the manual clock.
class BoosterAnimationTest : public ::testing::Test, public MatchFakes::MatchWorld {
protected:
    // The animation services are filled before they go to the registry, and both registrations
    // come before Create, because the factory builds the shapes from that same registry.
    BoosterAnimationTest() {
        animation.Tweens = std::make_shared<Engine::Tween::TweenManager>(loop);
        animation.Animators = std::make_shared<Engine::Animation::AnimatorSystem>(loop);
        animation.Library = std::make_shared<Engine::Animation::AnimationLibrary>();
        Engine::UI::RegisterAnimationComponents(*registry, animation);
        Match::RegisterBoosterAnimationComponents(*registry, animation.Tweens);
        auto& holder = scene->CreateRoot("FieldOpponent", false);
        Engine::Scene::Node* built = factory->Create("BoosterAnimatorsContainer", &holder);
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed creation leaves
        // the container null and Grid reports it.
        if (built != nullptr) {
            built->SetActive(true);
            container = built->GetComponent<Match::BoosterAnimatorsContainer>();
        }
    }
    // Runs before the members are destroyed, so the roots are torn down and one last step is taken
    // while the loop, the registry and the services still exist.
    ~BoosterAnimationTest() override {
        for (auto& root : scene->Root().Children()) root->Destroy();
        Step();
    }

    // A rows x columns grid; tile (r, c) at (c, -r) tiles from the origin.
    void Grid(int rows, int columns) {
        std::string picture;
        for (int r = 0; r < rows; ++r) picture += std::string(static_cast<std::size_t>(columns), '.') + "\n";
        field = RamfoldTests::MakeField(picture, MatchFakes::BOT);
        field->DrawFieldMode = std::make_shared<const TileTypes::DrawOpponentFieldMode>();
        auto& root = scene->CreateRoot("Field Container", false);
        views = std::make_shared<Match::TileViewList>();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                auto& node = root.CreateChild("Tile", false);
                auto& view = node.AddComponent<Match::TileView>();
                // Coordinates hold the row in x and the column in y, the reverse of the world
                // axes: tile (2, 1) stands at x = 1 tile, y = -2 tiles.
                view.Init(TILE, {static_cast<float>(r), static_cast<float>(c)},
                          {static_cast<float>(c) * TILE, -static_cast<float>(r) * TILE, 0.0F});
                views->push_back(&view);
            }
        }
        ASSERT_NE(container, nullptr);
        container->Initialize(boosters, views);
    }
    TileTypes::TileDataPtr TileAt(Vector2 at) const {
        for (const auto& tile : field->Tiles) {
            if (tile->Coordinates == at) return tile;
        }
        return nullptr;
    }
    Match::TileView* ViewAt(Vector2 at) const {
        for (const auto& ref : *views) {
            if (ref.Get() != nullptr && ref.Get()->Coordinates() == at) return ref.Get();
        }
        return nullptr;
    }
    // The user's move has to come first, since a booster is activated only when dragging is
    // available. The assert leaves this helper alone, not the calling test, but it still marks the
    // test as failed.
    void Select(Usage usage) {
        UserMove();
        boosters->ActivateBooster(usage, static_cast<int>(usage));
        ASSERT_NE(boosters->ActiveBooster(), nullptr);
    }
    // Returns at once when dragging is already available, so the opening moves are not played
    // twice. The fields of this short match are separate from the one made by Grid, which tests
    // hand to the container directly.
    void UserMove() {
        if (boosters->IsDragAvailable()) return;
        PlayUntilFirstMove("SS..\n....\n....\n", "S...\n....\n....\n", MatchFakes::USER);
        Provider()->Raise<MatchFakes::GameFlow::PlayerMove>(MatchFakes::USER, 10);
    }

    // A tile missing from drawnAt was never redrawn while the animation was followed, and a
    // negative published or endedAt means the value was never set.
    struct Trace {
        float published = -1.0F;
        std::map<std::pair<int, int>, double> drawnAt;  // seconds after Play started
        double endedAt = -1.0;
        std::vector<Engine::Scene::Vec3> animatorPath;  // one entry per frame
    };
    // Shoots the tiles (each becomes a hit), plays and follows the animation to its end.
    Trace Play(const std::vector<Vector2>& hit) {
        Trace trace;
        TileTypes::TileList boosted;
        for (const Vector2& at : hit) {
            auto tile = TileAt(at);
            // The new type and the boosted flag are set before the container plays, so the
            // animation has a hit to draw and ExpectAllHiddenAndUnboosted can later check that the
            // flag was cleared.
            tile->TileType = TileTypes::NewTileType<TileTypes::TileHitType>();
            tile->IsBoosted = true;
            boosted.push_back(tile);
        }
        auto task = container->Play(boosted, field);
        // Read before any step, so this is the duration announced at the start, not the time the
        // animation really took.
        trace.published = boosters->ActiveBoosterDuration;
        std::map<Match::TileView*, Drawer> before;
        // Taken after Play has begun, so a tile redrawn inside that call would not count as a
        // change. The earliest time a tile can get is one FRAME.
        for (const auto& ref : *views) before[ref.Get()] = ref.Get()->Drawer();
        double t = 0.0;
        // The limit of 400 frames is about 6.7 seconds. A task still running then fails the
        // completion check below instead of looping for ever.
        for (int frame = 0; frame < 400 && !task.IsCompleted(); ++frame) {
            Step();
            t += FRAME;
            for (const auto& ref : *views) {
                Match::TileView* view = ref.Get();
                // Only the first change of a tile is kept, so a later redraw cannot move its time.
                if (view->Drawer() != before[view] && !trace.drawnAt.contains(Key(view->Coordinates()))) {
                    trace.drawnAt[Key(view->Coordinates())] = t;
                }
            }
            // The position is read after the step, so the first entry already includes one frame
            // of movement.
            if (auto* active = container->ActiveAnimator()) trace.animatorPath.push_back(active->GetNode().Position());
        }
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        trace.endedAt = t;
        return trace;
    }
    static std::pair<int, int> Key(Vector2 at) { return {static_cast<int>(at.x), static_cast<int>(at.y)}; }
    void Step() { loop.Step(FRAME); }

    // The state expected after both a finished and a failed animation: every shape inactive with
    // its animator back in "Empty", and no tile of the field still flagged as boosted.
    void ExpectAllHiddenAndUnboosted() {
        for (const auto& ref : container->_animators) {
            ASSERT_NE(ref.Get(), nullptr);
            EXPECT_FALSE(ref.Get()->GetNode().ActiveSelf());
            EXPECT_EQ(ref.Get()->Animator()->Animator()->CurrentStateName(), "Empty");
        }
        for (const auto& tile : field->Tiles) EXPECT_FALSE(tile->IsBoosted);
    }

    // The order of these members matters, because each initializer uses earlier ones: the scene
    // comes from the manager, and the factory from the assets and the registry. All are ready
    // before the constructor's body runs.
    Engine::Scene::SceneManager scenes{&loop};
    Engine::Scene::Scene* scene = scenes.CreateScene("Test");
    std::shared_ptr<Engine::Scene::ComponentRegistry> registry = Engine::UI::MakeBuiltinRegistry();
    std::shared_ptr<Engine::Assets::AssetSystem> assets =
        std::make_shared<Engine::Assets::AssetSystem>(Engine::Settings::ContentDirectory());
    std::shared_ptr<QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection::BoosterSlotFactory> factory =
        QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection::BoosterSlotFactory::FromAssets(assets, registry);
    Engine::UI::AnimationServices animation;
    Match::BoosterAnimatorsContainer* container = nullptr;
    TileTypes::FieldDataPtr field;
    std::shared_ptr<Match::TileViewList> views;
};

// Each tile takes one clip of 0.35 seconds and is redrawn when its clip ends, so the second falls
// at 0.35 + 0.35 = 0.70, which is also the published duration.
TEST_F(BoosterAnimationTest, TwoInRowCutsEachTileAtTheEndOfItsClip) {
    Grid(3, 4);
    Select(Usage::TwoInRow);
    const auto trace = Play({{1, 1}, {1, 2}});
    EXPECT_NEAR(trace.published, 0.7F, 1e-4);
    EXPECT_NEAR(trace.drawnAt.at({1, 1}), 0.35, 2 * FRAME);
    EXPECT_NEAR(trace.drawnAt.at({1, 2}), 0.70, 2 * FRAME);
    EXPECT_EQ(ViewAt({1, 2})->Drawer(), Drawer::HitOpponent);
    ExpectAllHiddenAndUnboosted();
}

TEST_F(BoosterAnimationTest, TwoInRowOnOneTilePlaysOneCutButPublishesBoth) {
    Grid(3, 4);
    Select(Usage::TwoInRow);
    const auto trace = Play({{0, 3}});
    EXPECT_NEAR(trace.published, 0.7F, 1e-4);
    EXPECT_EQ(trace.drawnAt.size(), 1u);
    EXPECT_NEAR(trace.endedAt, 0.35, 2 * FRAME);
}

// The 0.8 seconds are shared among four tiles, 0.2 each, and a tile is drawn at the start of its
// share, in the order of the hit list. The shape stands at the mean of the tiles: columns 1 and 2
// give x = 1.5, rows 1 and 2 give y = -1.5.
TEST_F(BoosterAnimationTest, QuadSquareDrawsItsTilesInEvenStepsFromTheCentre) {
    Grid(3, 4);
    Select(Usage::QuadSquare);
    const auto trace = Play({{2, 1}, {2, 2}, {1, 1}, {1, 2}});
    EXPECT_NEAR(trace.published, 0.8F, 1e-4);
    const std::vector<std::pair<std::pair<int, int>, double>> expected = {
        {{2, 1}, 0.0}, {{2, 2}, 0.2}, {{1, 1}, 0.4}, {{1, 2}, 0.6}};
    for (const auto& [at, seconds] : expected) {
        SCOPED_TRACE(std::to_string(at.first) + "," + std::to_string(at.second));
        ASSERT_TRUE(trace.drawnAt.contains(at));
        EXPECT_NEAR(trace.drawnAt.at(at), seconds, 2 * FRAME);
    }
    ASSERT_FALSE(trace.animatorPath.empty());
    EXPECT_NEAR(trace.animatorPath.front().X, 1.5F * TILE, 1e-3);
    EXPECT_NEAR(trace.animatorPath.front().Y, -1.5F * TILE, 1e-3);
    EXPECT_NEAR(trace.endedAt, 0.8, 2 * FRAME);
    ExpectAllHiddenAndUnboosted();
}

// With two tiles the same 0.8 seconds are split in halves, so the second is drawn at 0.4. The
// centre uses only the tiles given: columns 2 and 3 give 2.5, and row 0 gives 0.
TEST_F(BoosterAnimationTest, QuadSquareOnTheTopRowCentresBetweenItsTwoTiles) {
    Grid(3, 4);
    Select(Usage::QuadSquare);
    const auto trace = Play({{0, 2}, {0, 3}});
    ASSERT_FALSE(trace.animatorPath.empty());
    EXPECT_NEAR(trace.animatorPath.front().X, 2.5F * TILE, 1e-3);
    EXPECT_NEAR(trace.animatorPath.front().Y, 0.0F, 1e-3);
    EXPECT_NEAR(trace.drawnAt.at({0, 3}), 0.4, 2 * FRAME);
}

// The path depends on the whole column, not on the hits. With six rows the shape starts at y = -5
// tiles, reaches row 0 at 0.6 seconds, half of the published 1.2, and spends the other half
// running past the top.
TEST_F(BoosterAnimationTest, VerticalLineClimbsTheWholeColumnAndRunsOut) {
    Grid(6, 3);
    Select(Usage::VerticalLine);
    // Only the top tile was still shootable.
    const auto trace = Play({{0, 1}});
    EXPECT_NEAR(trace.published, 1.2F, 1e-4);
    EXPECT_EQ(trace.drawnAt.size(), 1u);
    EXPECT_NEAR(trace.drawnAt.at({0, 1}), 0.6, 2 * FRAME);
    ASSERT_GT(trace.animatorPath.size(), 10u);
    // Starts on the bottom tile of the column, ends above the top one.
    EXPECT_NEAR(trace.animatorPath.front().X, 1.0F * TILE, 1e-3);
    // The wider tolerance leaves room for the climb made during the first step.
    EXPECT_NEAR(trace.animatorPath.front().Y, -5.0F * TILE, 0.2F);
    const auto& last = trace.animatorPath.back();
    EXPECT_NEAR(last.X, 1.0F * TILE, 1e-3);
    EXPECT_GT(last.Y, 5.0F);
    EXPECT_NEAR(trace.endedAt, 1.2, 2 * FRAME);
    ExpectAllHiddenAndUnboosted();
}

TEST_F(BoosterAnimationTest, DragShowsTheShapeUnderTheFingerAndCancelHidesIt) {
    Grid(3, 4);
    Select(Usage::QuadSquare);
    Match::BoosterAnimator* shown = container->ActiveAnimator();
    // The usage value is the index into the animator list, so QuadSquare shows entry 1 and entry 0
    // stays hidden.
    ASSERT_EQ(shown, container->_animators[1].Get());
    EXPECT_TRUE(shown->GetNode().ActiveSelf());
    EXPECT_FALSE(container->_animators[0].Get()->GetNode().ActiveSelf());
    boosters->MovePointer({2.0F, -1.5F});
    EXPECT_NEAR(shown->GetNode().Position().X, 2.0F, 1e-4);
    EXPECT_NEAR(shown->GetNode().Position().Y, -1.5F, 1e-4);
    boosters->CancelBooster();
    EXPECT_FALSE(shown->GetNode().ActiveSelf());
    // Cancelling also puts the shape back at its local origin, so the next drag does not begin
    // from the old pointer position.
    EXPECT_NEAR(shown->GetNode().LocalPosition().X, 0.0F, 1e-4);
}

TEST_F(BoosterAnimationTest, EachNewGridBindsOnceAndADestroyedContainerLetsGo) {
    // Others may already listen to select, so the count is compared with this one instead of with
    // zero.
    const auto before = boosters->OnSelect().Count();
    Grid(3, 4);
    // Grid has initialized the container once already. Two more calls must not add subscriptions,
    // or one signal would be handled several times.
    container->Initialize(boosters, views);
    container->Initialize(boosters, views);
    EXPECT_EQ(boosters->OnSelect().Count(), before + 1);
    EXPECT_EQ(boosters->OnHighlight().Count(), 1u);
    container->GetNode().Destroy();
    Step();
    EXPECT_EQ(boosters->OnSelect().Count(), before);
    EXPECT_EQ(boosters->OnDrag().Count(), 0u);
}

// Two containers listen to one booster service, so selecting shows the shape on both. Consuming
// the booster must hide it on the idle field but leave it where the animation is still running.
TEST_F(BoosterAnimationTest, OnlyThePlayingFieldKeepsItsShapeOnceTheBoosterIsUsed) {
    Grid(3, 4);
    auto& otherHolder = scene->CreateRoot("FieldPlayer", false);
    Engine::Scene::Node* built = factory->Create("BoosterAnimatorsContainer", &otherHolder);
    ASSERT_NE(built, nullptr);
    built->SetActive(true);
    auto* other = built->GetComponent<Match::BoosterAnimatorsContainer>();
    other->Initialize(boosters, views);
    Select(Usage::TwoInRow);
    ASSERT_NE(other->ActiveAnimator(), nullptr);
    EXPECT_TRUE(other->ActiveAnimator()->GetNode().ActiveSelf());

    // The tile is prepared by hand because the fixture's Play follows the animation to its end,
    // and here the booster has to be consumed while it runs.
    auto tile = TileAt({1, 1});
    tile->TileType = TileTypes::NewTileType<TileTypes::TileHitType>();
    tile->IsBoosted = true;
    auto task = container->Play({tile}, field);
    boosters->ConsumeBooster();
    EXPECT_FALSE(other->_animators[0].Get()->GetNode().ActiveSelf());
    EXPECT_TRUE(container->_animators[0].Get()->GetNode().ActiveSelf());
    // Sixty steps are one second, well over the single clip of 0.35 seconds that one tile needs.
    for (int i = 0; i < 60 && !task.IsCompleted(); ++i) Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

// A booster whose shape has no animator.
class StrangeBooster final : public QuorvexGames::Ramfold::GamePlay::IGameplayBooster {
public:
    int BoosterId() const override { return 7; }
    Usage UsageType() const override { return static_cast<Usage>(7); }
    void Apply(Vector2) override {}
    void MoveSelection(Vector2) override {}
    std::vector<Vector2> GetTileCoordinates(Vector2) const override { return {}; }
};

// Three bad ids give three error lines: usage 7 from the booster, and highlights 5 and -1, which
// fall past each end of the list. None of them may leave an active animator.
TEST_F(BoosterAnimationTest, IdsOutsideTheAnimatorListAreErrorLines) {
    Grid(3, 4);
    container->Activate(std::make_shared<StrangeBooster>());
    EXPECT_EQ(container->ActiveAnimator(), nullptr);
    boosters->HighlightSlot(5, true);
    boosters->HighlightSlot(-1, true);
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_TRUE(log.Contains("There is no booster animator 7 for usage type"));
    EXPECT_TRUE(log.Contains("There is no booster animator 5 for booster id"));
}

TEST_F(BoosterAnimationTest, AFailedAnimationClearsTheBoosterAndHidesTheShapes) {
    Grid(3, 4);
    UserMove();
    // Set to a value other than zero so that the check below can tell a reset from a field that
    // was never written.
    boosters->ActiveBoosterDuration = 0.5F;
    auto tile = TileAt({1, 1});
    tile->IsBoosted = true;
    // No active booster: nothing to animate.
    auto task = container->Play({tile}, field);
    // Faulted without a single step, so the failure and its cleanup are complete when Play
    // returns.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FLOAT_EQ(boosters->ActiveBoosterDuration, 0.0F);
    ExpectAllHiddenAndUnboosted();
}

// Lifting moves a sprite to the "Overlay" layer and adds 1000 only to orders below 1000: 999
// becomes 1999, while 1000 and 1500 stay. Dropping the highlight must bring back the exact layer
// and order each sprite had.
TEST_F(BoosterAnimationTest, HighlightLiftsOnceAndRestoresEveryLayerAndOrder) {
    struct Case {
        const char* layer;
        int order;
        const char* liftedLayer;
        int liftedOrder;
    };
    const std::vector<Case> cases = {
        {"Game", 0, "Overlay", 1000},   {"Game", 999, "Overlay", 1999}, {"Game", 1000, "Overlay", 1000},
        {"Game", 1500, "Overlay", 1500}, {"Overlay", 3, "Overlay", 1003}, {"Default", 20, "Overlay", 1020},
    };
    auto& node = scene->CreateRoot("Tile", false);
    auto& highlight = node.AddComponent<Match::TileOverlayHighlight>();
    std::vector<Engine::Scene::SpriteRenderer*> renderers;
    for (const auto& c : cases) {
        auto& r = node.CreateChild("Sprite", false).AddComponent<Engine::Scene::SpriteRenderer>();
        r.SetSortingLayerName(c.layer);
        r.SetSortingOrder(c.order);
        highlight._spriteRenderers.emplace_back(&r);
        renderers.push_back(&r);
    }
    highlight._spriteRenderers.emplace_back(nullptr);  // a missing renderer is skipped
    // A second lift must not save the lifted values as the originals, or the first sprite would
    // come back as "Overlay" 1000 instead of "Game" 0.
    for (int twice = 0; twice < 2; ++twice) highlight.SetHighlighted(true);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(renderers[i]->SortingLayerName(), cases[i].liftedLayer);
        EXPECT_EQ(renderers[i]->SortingOrder(), cases[i].liftedOrder);
    }
    highlight.SetHighlighted(false);
    highlight.SetHighlighted(false);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(renderers[i]->SortingLayerName(), cases[i].layer);
        EXPECT_EQ(renderers[i]->SortingOrder(), cases[i].order);
    }
}

// Goes the whole way from the service's highlight signal through the container to the overlay of
// entry 0. The expected order + 1000 holds because the shape's own order is below 1000.
TEST_F(BoosterAnimationTest, TheTutorialHighlightReachesTheBoosterShapeByItsId) {
    Grid(3, 4);
    auto* overlay = container->_animators[0].Get()->_highlight.Get();
    ASSERT_NE(overlay, nullptr);
    ASSERT_FALSE(overlay->_spriteRenderers.empty());
    auto* sprite = overlay->_spriteRenderers.front().Get();
    const int order = sprite->SortingOrder();
    boosters->HighlightSlot(0, true);
    EXPECT_EQ(sprite->SortingLayerName(), "Overlay");
    EXPECT_EQ(sprite->SortingOrder(), order + 1000);
    boosters->HighlightSlot(0, false);
    EXPECT_EQ(sprite->SortingLayerName(), "Game");
    EXPECT_EQ(sprite->SortingOrder(), order);
}

}  // namespace
