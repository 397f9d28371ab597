/*
 * Creates a grid of tile views, pairs it with match data and routes pointer input and slides to
 * it. Create computes the layout and fills the shared tile list row by row; InitField then matches
 * data tile k to view k and connects the input, and DrawField later animates the tiles that
 * changed. A first drawing requested during a build waits in _pendingInit until the grid is
 * complete. Clean and destruction can happen while a coroutine is suspended, which is why _alive,
 * _buildGeneration and the identity of the tile list are checked after waits.
 */
#include "game/MVC_UI/Screens/Game/Match/MatchField.h"

#include <algorithm>
#include <utility>

#include "engine/Scene/Camera.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/NodeObject.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/Extensions/MatchFieldExtension.h"
#include "game/GamePlay/GameFlowProvider/Extensions/GameFlowUtility.h"
#include "game/MVC_UI/Base/UIBaseSupport.h"
#include "game/MVC_UI/Screens/Game/Match/SheepMover.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {
namespace {

using GamePlay::Data::FieldDataPtr;
using GamePlay::Data::TileDataPtr;
using GamePlay::Data::Vector2;
using Engine::Scene::Vec2;
using Engine::Scene::Vec3;

constexpr const char* LOG = "[MatchField] : ";

}  // namespace

// StartCorner is the centre of the top-left tile, not the grid's outer corner. With an area at (0,
// 0) of 8 by 10, a 5 by 5 board and a fitted tile size of 1, x is 0 + 0.5 + 1.5 = 2 and y is 10 -
// 0.5 - 2.5 = 7. The middle tile then sits at (4, 5), the middle of the area.
MatchField::Layout MatchField::ComputeLayout(Engine::Scene::RectF area, Vector2 boardSize, int tileCount,
                                             float tileFixedScale) {
    const float left = area.X;
    const float top = area.YMax();
    const float w = area.Width;
    const float h = area.Height;
    // An unset or zero board size counts as one column and one row, so the fitting never works
    // with an empty grid.
    const float columns = std::max(boardSize.x, 1.0F);
    const float rows = std::max(boardSize.y, 1.0F);
    using GamePlay::GameFlow::Extensions::GameFlowUtility;
    const float t = GameFlowUtility::FitTileSize(
        GameFlowUtility::GetScaleMultiplier(tileCount) * std::min(w, h) / 7.0F * tileFixedScale, w, h, columns, rows);
    Layout layout;
    layout.TileSize = t;
    layout.StartCorner = {left + t / 2.0F + (w - columns * t) / 2.0F, top - t / 2.0F + (rows * t - h) / 2.0F, 0.0F};
    return layout;
}

void MatchField::Construct(std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                           std::shared_ptr<GamePlay::MatchService> matchService,
                           std::shared_ptr<Services::Configs::IConfigService> configService,
                           std::shared_ptr<GamePlay::GameplayBoosterService> gameplayBoosterService,
                           std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> gameplayTimeService,
                           std::shared_ptr<MatchDragNDropFacade> dragNDropFacade,
                           std::shared_ptr<Engine::Tween::TweenManager> tweens) {
    _assetLoader = std::move(assetLoader);
    _matchService = std::move(matchService);
    _configService = std::move(configService);
    _gameplayBoosterService = std::move(gameplayBoosterService);
    _gameplayTimeService = std::move(gameplayTimeService);
    _matchDragNDropFacade = std::move(dragNDropFacade);
    _tweens = std::move(tweens);
    // The sprites arrive on their own schedule and Construct does not wait for them; InitField
    // hands the views whatever _tileSpritesConfig holds at that moment, which may still be null.
    if (_configService) Engine::Tasks::Forget(FetchTileSprites());
}

Engine::Tasks::Task<void> MatchField::FetchTileSprites() {
    // The weak pointer lives in the coroutine frame, so it can be tested after the wait even when
    // the field itself is gone. No member may be touched before that test.
    std::weak_ptr<bool> alive = _alive;
    auto request = _configService->GetConfig<Services::Configs::ITileSpritesConfig>(0);
    auto config = co_await std::move(request);
    if (alive.expired()) co_return;
    _tileSpritesConfig = std::move(config);
    if (!_tileSpritesConfig) DebugManager::WriteError(std::string(LOG) + "no tile sprites configuration.");
}

// Gives the spawn area as a rectangle in the main camera's world, where the tiles are placed. A
// missing area yields an empty rectangle, and without a canvas or camera the matching conversion
// is skipped.
Engine::Scene::RectF MatchField::SpawnAreaWorldRect() const {
    const Engine::Scene::Node* area = _tilesSpawnArea.Get();
    if (area == nullptr) return {};
    Vec2 corners[4];
    area->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so these two points are enough to describe the whole
    // rectangle.
    Vec2 low = corners[0];
    Vec2 high = corners[2];
    // Canvas space to output pixels, then pixels to the main camera's world.
    if (const auto* canvas = area->GetComponentInParent<Engine::Scene::Canvas>()) {
        const auto toScreen = canvas->ScreenFromWorld();
        low = toScreen.Apply(low);
        high = toScreen.Apply(high);
    }
    if (const Engine::Scene::Scene* scene = area->GetScene()) {
        if (const Engine::Scene::Camera* camera = scene->Manager().MainCamera()) {
            low = camera->ScreenToWorldPoint({low.X, low.Y, 0.0F}).XY();
            high = camera->ScreenToWorldPoint({high.X, high.Y, 0.0F}).XY();
        }
    }
    // Minimum and absolute difference keep the width and height from going negative if a
    // conversion swaps the two corners.
    return {std::min(low.X, high.X), std::min(low.Y, high.Y), std::abs(high.X - low.X), std::abs(high.Y - low.Y)};
}

void MatchField::AdjustField() {
    const Engine::Scene::RectF area = SpawnAreaWorldRect();
    // The grid's own tile count picks its scale, so a smaller board gets larger tiles.
    const int tiles = static_cast<int>(_boardSize.x * _boardSize.y);
    const Layout layout = ComputeLayout(area, _boardSize, tiles, _tileFixedScale);
    _tileSize = layout.TileSize;
    _startCorner = layout.StartCorner;
}

Engine::Tasks::Task<bool> MatchField::Create(Vector2 sideSize) {
    // Remembered before the first wait; Clean raises the member, so a mismatch later means this
    // build has been called off.
    const int generation = _buildGeneration;
    std::weak_ptr<bool> alive = _alive;
    _boardSize = sideSize;
    _building = true;
    AdjustField();
    // A new list instead of a cleared one: a DrawFieldAsync still waiting on a booster animation
    // holds the old pointer, sees the difference and stops.
    _tileViews = std::make_shared<TileViewList>();
    if (Engine::Scene::Node* old = _root.Get()) old->Destroy();
    Engine::Scene::Scene* scene = GetNode().GetScene();
    if (scene == nullptr) {
        DebugManager::WriteError(std::string(LOG) + "the field is in no scene; no grid is built.");
        _building = false;
        co_return false;
    }
    // The container is a root of the scene and not a child of this node, so it does not go away
    // with the field: Clean and OnDestroy have to destroy it themselves. It starts at zero, which
    // makes its local position the slide offset of the whole grid.
    Engine::Scene::Node& root = scene->CreateRoot(CONTAINER_NAME, false);
    root.SetLocalPosition({0.0F, 0.0F, 0.0F});
    _root = root.Ref();
    const auto tiles = _tileViews;
    // Loaded once and kept, so that each tile is made at once rather than a load apart.
    if (!_tileTemplate) {
        // A failed template load is logged but does not end the build; the loop below still asks
        // for instances, and a failure there does end it.
        try {
            auto load = _assetLoader->LoadObjectAsync(TILE_TEMPLATE);
            auto loaded = co_await std::move(load);
            if (alive.expired()) co_return false;
            _tileTemplate = std::move(loaded);
        } catch (const std::exception& e) {
            if (alive.expired()) co_return false;
            DebugManager::WriteError(std::string(LOG) + "the tile template cannot be loaded: " + e.what());
        }
        if (generation != _buildGeneration) co_return false;
    }
    const int rows = static_cast<int>(sideSize.y);
    const int columns = static_cast<int>(sideSize.x);
    const float t = _tileSize;
    // Rows are the outer loop, so view k is row k / columns, column k % columns. With 5 columns,
    // row 2 column 3 is index 13. InitField and DrawFieldAsync rely on the field data having this
    // same order.
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Looked up again for each tile, because the wait in the previous round may have let
            // the container be destroyed.
            Engine::Scene::Node* parent = _root.Get();
            if (parent == nullptr) co_return false;
            std::shared_ptr<Engine::Assets::GameObject> instance;
            // The error text is kept so that a thrown load and an instance without a TileView
            // share the same cleanup and message below.
            std::string failure;
            try {
                auto create = _assetLoader->CreateInstanceAsync(TILE_TEMPLATE, Engine::Scene::NodeObject::Wrap(*parent));
                instance = co_await std::move(create);
            } catch (const std::exception& e) {
                failure = e.what();
            }
            // Cleaned (or destroyed) meanwhile: nothing more goes under a root that is gone.
            if (alive.expired() || generation != _buildGeneration || _root.Get() != parent) {
                // The loader is reached through this object, so the late instance can be released
                // only while the field is alive.
                if (instance && !alive.expired()) _assetLoader->ReleaseInstance(instance);
                co_return false;
            }
            Engine::Scene::Node* node = Detail::NodeOf(instance);
            // Templates ship inactive. Named by field, row and column, so a scripted run can find each tile.
            if (node != nullptr) {
                node->SetActive(true);
                node->SetName(GetNode().Name() + "_Tile_" + std::to_string(i) + "_" + std::to_string(j));
            }
            TileView* view = node != nullptr ? node->GetComponent<TileView>() : nullptr;
            if (view == nullptr) {
                DebugManager::WriteError(std::string(LOG) + "You need to add TileView prefab to addressables" +
                                         (failure.empty() ? "" : " (" + failure + ")"));
                if (instance) _assetLoader->ReleaseInstance(instance);
                // The build ends here and the waiting drawing is dropped. Tiles already placed
                // stay under the container until Clean or the next Create.
                _building = false;
                _pendingInit = nullptr;
                co_return false;
            }
            if (SheepMover* mover = view->Mover()) mover->Construct(_tweens);
            // Coordinates are (row, column), so x holds the row, while the position moves right by
            // column and down by row. With a start corner of (2, 7) and a tile size of 1, row 1
            // column 3 gets coordinates (1, 3) and position (5, 6).
            view->Init(t, {static_cast<float>(i), static_cast<float>(j)},
                       {_startCorner.X + static_cast<float>(j) * t, _startCorner.Y - static_cast<float>(i) * t,
                        _startCorner.Z});
            tiles->push_back(view);
        }
    }
    // Both animators receive the same shared list, and only once it is full, so they can look
    // views up by the same index as the field.
    if (FieldAnimator* animator = _animator.Get()) animator->Initialize(_gameplayTimeService, tiles);
    if (IBoosterAnimatorsContainer* boosters = BoosterAnimators()) boosters->Initialize(_gameplayBoosterService, tiles);
    // Must be cleared before InitField runs, or InitField would put the data straight back into
    // _pendingInit.
    _building = false;
    // The match began while the grid was still being built: draw it now.
    if (auto pending = std::exchange(_pendingInit, nullptr)) InitField(pending);
    co_return true;
}

// The container is held as a raw pointer, so its separate life token is checked on every use and
// an expired one counts as no container.
IBoosterAnimatorsContainer* MatchField::BoosterAnimators() const {
    return _boosterAnimatorsContainer != nullptr && !_boosterAnimatorsLife.expired() ? _boosterAnimatorsContainer
                                                                                     : nullptr;
}

// Ties each data tile to its view and draws the starting look. Data that comes too early is
// parked, and data whose tile count differs from the grid's is refused, since pairing goes purely
// by index.
void MatchField::InitField(const FieldDataPtr& fieldData) {
    // Input is switched back on for every new start, even when the data is then parked or refused.
    if (_matchDragNDropFacade) _matchDragNDropFacade->IsActive = true;
    // The match began before the grid was built: it is drawn when the build ends.
    if (fieldData && (_building || _tileViews->empty())) {
        _pendingInit = fieldData;
        return;
    }
    if (!fieldData || fieldData->Tiles.size() != _tileViews->size()) {
        DebugManager::WriteError(std::string(LOG) + "the field has " +
                                 std::to_string(fieldData ? fieldData->Tiles.size() : 0) + " tiles and " +
                                 std::to_string(_tileViews->size()) + " tile views; nothing is drawn.");
        return;
    }
    for (std::size_t k = 0; k < fieldData->Tiles.size(); ++k) {
        const TileDataPtr& tile = fieldData->Tiles[k];
        TileView* view = (*_tileViews)[k].Get();
        if (!tile || view == nullptr) continue;
        // Lets code that holds only the tile data reach the place of its view on the screen.
        tile->TileTransform = view->TransformHandle();
        view->SetType(tile->TileType);
        // Without a draw mode each tile is drawn as Invisible.
        const auto drawer = fieldData->DrawFieldMode ? fieldData->DrawFieldMode->GetDrawer(tile->TileType, tile->DrawerIndex)
                                                     : GamePlay::Data::TileDrawerType::Invisible;
        view->InitDraw(drawer, _tileSpritesConfig);
    }
    // Old handlers go first; otherwise a second InitField would raise every drag twice.
    Unbind();
    // Only a field with listeners of its own (the opponent's) takes the facade's input.
    if (_matchDragNDropFacade && DragStart.Count() + Drag.Count() + DragEnd.Count() > 0) {
        // The listener count is read once, here, so a listener added to a field that had none
        // hears nothing until the next InitField. The push order of start, drag, end is what
        // Unbind uses to remove them.
        _facadeHandlers.push_back(_matchDragNDropFacade->DragStart.Add([this](Vec2 p) { DragStart.Raise(p); }));
        _facadeHandlers.push_back(_matchDragNDropFacade->Drag.Add([this](Vec2 p) { Drag.Raise(p); }));
        _facadeHandlers.push_back(_matchDragNDropFacade->DragEnd.Add([this](Vec2 p) { DragEnd.Raise(p); }));
    }
}

void MatchField::DrawField(const FieldDataPtr& fieldData) { Engine::Tasks::Forget(DrawFieldAsync(fieldData)); }

// The data pointer is taken by value so that the coroutine keeps the field data alive across the
// animation.
Engine::Tasks::Task<void> MatchField::DrawFieldAsync(FieldDataPtr fieldData) {
    // Unlike InitField, a draw that does not fit the grid is dropped silently and not kept for
    // later.
    if (!fieldData || fieldData->Tiles.size() != _tileViews->size()) co_return;
    std::weak_ptr<bool> alive = _alive;
    const auto views = _tileViews;
    // Changed tiles are collected before any waiting, so the hit animation shows the state this
    // call was made for.
    GamePlay::Data::TileList changed;
    for (std::size_t k = 0; k < fieldData->Tiles.size(); ++k) {
        const TileDataPtr& tile = fieldData->Tiles[k];
        TileView* view = (*views)[k].Get();
        if (tile && view != nullptr && view->IsUpdated(tile->TileType)) changed.push_back(tile);
    }
    if (_gameplayBoosterService && _gameplayBoosterService->ActiveBooster()) {
        if (IBoosterAnimatorsContainer* boosters = BoosterAnimators()) {
            // The booster animation gets only the boosted tiles among the changed ones, possibly
            // none; the field animation afterwards gets all the changed ones.
            GamePlay::Data::TileList boosted;
            for (const auto& tile : changed) {
                if (tile->IsBoosted) boosted.push_back(tile);
            }
            // A local copy, so input can be switched on again even if the field is destroyed
            // during the animation.
            const auto facade = _matchDragNDropFacade;
            if (facade) facade->IsActive = false;
            try {
                auto play = boosters->Play(std::move(boosted), fieldData);
                co_await std::move(play);
            } catch (const std::exception& e) {
                DebugManager::WriteError(std::string(LOG) + "the booster animation failed: " + e.what());
                // Its animators are hidden as after a cancel; the shot itself stands.
                if (_gameplayBoosterService) _gameplayBoosterService->OnCancel().Raise();
            }
            // Input comes back whatever the animation did.
            if (facade) facade->IsActive = true;
            // A Clean or a new Create during the animation replaced the list, so this shot belongs
            // to a grid that no longer exists.
            if (alive.expired() || views != _tileViews) co_return;
        }
    }
    FieldAnimator* animator = _animator.Get();
    if (animator == nullptr) {
        DebugManager::WriteError(std::string(LOG) + "no field animator; the shot is not drawn.");
        co_return;
    }
    // Published before the animation starts, and measured from the same tiles that are about to
    // play.
    if (_gameplayTimeService) _gameplayTimeService->HitAnimationsDelay = animator->GetDuration(changed);
    animator->Play(changed, *fieldData);
}

// Returns the first tile in row order that contains the point, or null when there is none or the
// field is not taking input. ScreenPosition is compared with the world point without any
// conversion.
TileView* MatchField::GetHoveredTile(Vec2 worldPoint) const {
    if (!IsTilesInteractable()) return nullptr;
    const Vector2 p{worldPoint.X, worldPoint.Y};
    for (const auto& ref : *_tileViews) {
        TileView* view = ref.Get();
        if (view == nullptr) continue;
        const auto r = view->ScreenPosition();
        if (GamePlay::Extensions::MatchFieldExtension::IsInsideTile({r.X, r.Y, r.Width, r.Height}, p)) return view;
    }
    return nullptr;
}

// Taps find no tile while the field is blocked by its owner, while the match is switching turns or
// while the container is still sliding, when tiles move under the finger.
bool MatchField::IsTilesInteractable() const {
    if (_isClickBlocked) return false;
    if (_matchService && _matchService->GameState().Value() == GamePlay::Data::MatchState::Switch) return false;
    if (_slideTween.IsActive() && !_slideTween.IsComplete()) return false;
    return true;
}

// An empty list means the whole field. A filled list touches only the named tiles and leaves the
// others as they were, so the caller must turn earlier highlights off.
void MatchField::SetHighlighted(bool highlighted, const std::vector<Vector2>& tileCoordinates) {
    if (tileCoordinates.empty()) {
        for (const auto& ref : *_tileViews) {
            if (TileView* view = ref.Get()) view->SetHighlighted(highlighted);
        }
        return;
    }
    for (const Vector2& at : tileCoordinates) {
        for (const auto& ref : *_tileViews) {
            TileView* view = ref.Get();
            if (view != nullptr && view->Coordinates() == at) {
                view->SetHighlighted(highlighted);
                // Each coordinate pair occurs once in the grid, so the search can stop at the
                // first match.
                break;
            }
        }
    }
}

// Sets the mark on every tile, on or off, so each call replaces the previous selection and an
// empty list clears it.
void MatchField::SelectBoosterTiles(const std::vector<Vector2>& tileCoordinates) {
    for (const auto& ref : *_tileViews) {
        TileView* view = ref.Get();
        if (view == nullptr) continue;
        const bool selected = std::find(tileCoordinates.begin(), tileCoordinates.end(), view->Coordinates()) !=
                              tileCoordinates.end();
        view->SelectByBooster(selected);
    }
}

void MatchField::Unbind() {
    if (_matchDragNDropFacade) {
        // The three handlers are added together, so the count is either 3 or 0, and a repeated
        // call removes nothing.
        if (_facadeHandlers.size() == 3) {
            _matchDragNDropFacade->DragStart.Remove(_facadeHandlers[0]);
            _matchDragNDropFacade->Drag.Remove(_facadeHandlers[1]);
            _matchDragNDropFacade->DragEnd.Remove(_facadeHandlers[2]);
        }
    }
    _facadeHandlers.clear();
}

// Raising the generation stops a suspended Create when it resumes. The field can be built again
// afterwards with another Create.
void MatchField::Clean() {
    ++_buildGeneration;
    _building = false;
    _pendingInit = nullptr;
    if (Engine::Scene::Node* root = _root.Get()) root->Destroy();
    _root = {};
    Unbind();
    _slideTween.Kill();
    _tileViews = std::make_shared<TileViewList>();
}

// Moves the container from wherever it is now, so a slide that interrupts another continues
// without a jump. The destination is an offset from where the grid was built: (5, 0, 0) puts every
// tile 5 units to the right.
void MatchField::DoSlideTo(Vec3 destination, float duration) {
    Engine::Scene::Node* root = _root.Get();
    if (root == nullptr) return;
    _slideTween.Kill();
    // With no tween manager the container jumps to its destination at once.
    if (!_tweens) {
        root->SetLocalPosition(destination);
        return;
    }
    // The setter holds a reference that can turn null, not a raw pointer, because the container
    // may be destroyed in mid-slide.
    const Engine::Scene::NodeRef ref = root->Ref();
    const Vec3 from = root->LocalPosition();
    _slideTween = _tweens
                      ->FromTo(
                          [ref](const Engine::Tween::Vector3& v) {
                              if (auto* n = ref.Get()) n->SetLocalPosition({v.X, v.Y, v.Z});
                          },
                          Engine::Tween::Vector3{from.X, from.Y, from.Z},
                          Engine::Tween::Vector3{destination.X, destination.Y, destination.Z}, duration)
                      .SetEase(Engine::Tween::Ease::Linear)
                      .SetLink(root->Life());
    // A slide without duration is finished here, so the position is right on return and the tween
    // does not hold back input.
    if (duration <= 0.0F) {
        root->SetLocalPosition(destination);
        _slideTween.Kill();
    }
}

void MatchField::PlayTileEndCallout(const FieldDataPtr& playerField, int coinsPerSheep) {
    if (!playerField) return;
    if (FieldAnimator* animator = _animator.Get()) animator->PlayCollectAnimation(playerField->Tiles, coinsPerSheep);
}

// The life token goes first, so suspended coroutines can tell that the field is gone. Unbinding
// matters because the facade's handlers capture this object and the facade is shared.
void MatchField::OnDestroy() {
    _alive.reset();
    Unbind();
    _slideTween.Kill();
    if (Engine::Scene::Node* root = _root.Get()) root->Destroy();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
