#pragma once

#include <memory>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"
#include "engine/Tasks/Task.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenManager.h"
#include "game/GamePlay/Data/FieldData.h"
#include "game/GamePlay/Data/Vector2.h"
#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/GamePlay/MatchService.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/MVC_UI/Screens/Game/Match/FieldAnimator.h"
#include "game/MVC_UI/Screens/Game/Match/IBoosterAnimatorsContainer.h"
#include "game/MVC_UI/Screens/Game/Match/MatchDragNDropFacade.h"
#include "game/MVC_UI/Screens/Game/Match/TileView.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/ITileSpritesConfig.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// One side's field view: lays the grid out inside its spawn area, builds the
// tile views under its own "Field Container" in world space, draws the match
// service's field data and finds the tile under a world point. Both fields'
// containers slide together between the two spawn areas. Main thread only.
class MatchField : public Engine::Scene::Component {
public:
    static constexpr const char* TILE_TEMPLATE = "TileView";
    static constexpr const char* CONTAINER_NAME = "Field Container";

    struct Layout {
        float TileSize = 0.0F;
        Engine::Scene::Vec3 StartCorner{};
    };
    // The grid of (columns, rows) centred in the world rectangle area; tileCount picks
    // the scale multiplier. The tile never outgrows the area's width or height share.
    static Layout ComputeLayout(Engine::Scene::RectF area, GamePlay::Data::Vector2 boardSize, int tileCount,
                                float tileFixedScale);

    float _tileFixedScale = 1.0F;

    Engine::Reactive::Event<Engine::Scene::Vec2> DragStart;
    Engine::Reactive::Event<Engine::Scene::Vec2> Drag;
    Engine::Reactive::Event<Engine::Scene::Vec2> DragEnd;

    void Construct(std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                   std::shared_ptr<GamePlay::MatchService> matchService,
                   std::shared_ptr<Services::Configs::IConfigService> configService,
                   std::shared_ptr<GamePlay::GameplayBoosterService> gameplayBoosterService,
                   std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> gameplayTimeService,
                   std::shared_ptr<MatchDragNDropFacade> dragNDropFacade,
                   std::shared_ptr<Engine::Tween::TweenManager> tweens);
    // Set by the game view; the spawn area is a rect node of the canvas.
    void SetTilesSpawnArea(Engine::Scene::Node* area) { _tilesSpawnArea = area != nullptr ? area->Ref() : Engine::Scene::NodeRef(); }
    void SetAnimator(FieldAnimator* animator) { _animator = animator; }
    // Optional; without one a boosted shot goes straight to the field animation.
    void SetBoosterAnimatorsContainer(IBoosterAnimatorsContainer* container, std::weak_ptr<const void> life) {
        _boosterAnimatorsContainer = container;
        _boosterAnimatorsLife = std::move(life);
    }

    // Builds the grid; true when every tile view was placed. A Clean while it
    // runs stops it without placing more tiles.
    Engine::Tasks::Task<bool> Create(GamePlay::Data::Vector2 sideSize);
    void InitField(const GamePlay::Data::FieldDataPtr& fieldData);
    void DrawField(const GamePlay::Data::FieldDataPtr& fieldData);
    TileView* GetHoveredTile(Engine::Scene::Vec2 worldPoint) const;
    bool IsTilesInteractable() const;
    void SetHighlighted(bool highlighted, const std::vector<GamePlay::Data::Vector2>& tileCoordinates);
    void SelectBoosterTiles(const std::vector<GamePlay::Data::Vector2>& tileCoordinates);
    void Clean();
    void DoSlideTo(Engine::Scene::Vec3 destination, float duration);
    void PlayTileEndCallout(const GamePlay::Data::FieldDataPtr& playerField, int coinsPerSheep);

    Engine::Scene::Vec3 StartCorner() const { return _startCorner; }
    // The middle of the grid: the point that slides from one spawn area's middle to the other's.
    Engine::Scene::Vec3 GridCenter() const {
        return {_startCorner.X + (_boardSize.x - 1.0F) * _tileSize / 2.0F,
                _startCorner.Y - (_boardSize.y - 1.0F) * _tileSize / 2.0F, _startCorner.Z};
    }
    float TileSize() const { return _tileSize; }
    GamePlay::Data::Vector2 BoardSize() const { return _boardSize; }
    bool Initialized() const { return _root.Get() != nullptr; }
    void SetIsClickBlocked(bool blocked) { _isClickBlocked = blocked; }
    const TileViewList& TileViews() const { return *_tileViews; }
    Engine::Scene::Node* Root() const { return _root.Get(); }
    const Engine::Tween::Tween& SlideTween() const { return _slideTween; }
    FieldAnimator* Animator() const { return _animator.Get(); }

protected:
    void OnDestroy() override;

private:
    void AdjustField();
    Engine::Scene::RectF SpawnAreaWorldRect() const;
    IBoosterAnimatorsContainer* BoosterAnimators() const;
    Engine::Tasks::Task<void> DrawFieldAsync(GamePlay::Data::FieldDataPtr fieldData);
    Engine::Tasks::Task<void> FetchTileSprites();
    void Unbind();

    Engine::Scene::NodeRef _tilesSpawnArea;
    Engine::Scene::ComponentRef<FieldAnimator> _animator;
    IBoosterAnimatorsContainer* _boosterAnimatorsContainer = nullptr;
    std::weak_ptr<const void> _boosterAnimatorsLife;
    std::shared_ptr<const Services::Configs::ITileSpritesConfig> _tileSpritesConfig;
    float _tileSize = 1.0F;
    GamePlay::Data::Vector2 _boardSize;
    Engine::Scene::Vec3 _startCorner{};
    std::shared_ptr<TileViewList> _tileViews = std::make_shared<TileViewList>();
    bool _isClickBlocked = false;
    Engine::Scene::NodeRef _root;
    Engine::Tween::Tween _slideTween;
    // Raised by every Clean: a build that sees it changed stops.
    int _buildGeneration = 0;
    bool _building = false;
    // A first drawing asked for while the grid was being built.
    GamePlay::Data::FieldDataPtr _pendingInit;

    std::shared_ptr<Services::AssetLoader::IAssetLoader> _assetLoader;
    std::shared_ptr<Engine::Assets::Object> _tileTemplate;
    std::shared_ptr<GamePlay::MatchService> _matchService;
    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<GamePlay::GameplayBoosterService> _gameplayBoosterService;
    std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> _gameplayTimeService;
    std::shared_ptr<MatchDragNDropFacade> _matchDragNDropFacade;
    std::shared_ptr<Engine::Tween::TweenManager> _tweens;
    std::vector<Engine::Reactive::SubscriptionId> _facadeHandlers;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
