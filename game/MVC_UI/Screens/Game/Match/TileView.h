#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Graphic.h"
#include "game/GamePlay/Data/SheepEmotionType.h"
#include "game/GamePlay/Data/TileDrawerType.h"
#include "game/GamePlay/Data/TileTypes.h"
#include "game/GamePlay/Data/Vector2.h"
#include "game/Services/Configs/Interfaces/ITileSpritesConfig.h"

namespace Engine::Scene {
class SpriteRenderer;
}

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

class SheepMover;
class ITileOverlayHighlight;
class TileView;
using TileViewList = std::vector<Engine::Scene::ComponentRef<TileView>>;

// One tile of a match field in world space: the ground animator takes the
// state triggers, the sheep animator the emotions and the coin reward. The
// parts are found by name below the tile's node ("Background", "SheepSlot/Sheep",
// its "Coins/Label/Amount", "HitBox", "BoostedSelection", "BlockedSelection"); a
// missing part is skipped where it is used. Main thread only.
class TileView : public Engine::Scene::Component {
public:
    // The node a tile's TileTransform points at, for views that place things on a tile.
    using Transform = Engine::Scene::NodeRef;

    // Side of the template's tile at scale 1, in world units.
    static constexpr float NATIVE_SIZE = 1.25F;

    std::string endGameReveardAnimation = "onEndGameReward";

    void Init(float tileSize, GamePlay::Data::Vector2 coordinates, Engine::Scene::Vec3 drawCoordinates);
    void InitDraw(GamePlay::Data::TileDrawerType drawer,
                  std::shared_ptr<const Services::Configs::ITileSpritesConfig> tileSpritesConfig);
    void Draw(GamePlay::Data::TileDrawerType drawer);
    void SetType(GamePlay::Data::TileTypePtr type) { _tileType = std::move(type); }
    const GamePlay::Data::TileTypePtr& TileType() const { return _tileType; }
    bool IsUpdated(const GamePlay::Data::TileTypePtr& type) const { return type != _tileType; }
    void ApplyEmotion(GamePlay::Data::SheepEmotionType emotion);
    void PlayCoinAnimation();
    void SetCoinsAmount(int amount);
    void SetHighlighted(bool highlighted);
    void SelectByBooster(bool selected);
    void VibrateOnHit(GamePlay::Data::TileDrawerType drawer);

    GamePlay::Data::Vector2 Coordinates() const { return _coordinates; }
    GamePlay::Data::TileDrawerType Drawer() const { return _drawer; }
    // The hit box as a world rectangle (x min, y min, width, height).
    Engine::Scene::RectF ScreenPosition() const;
    // Kept alive by the view; a tile's TileTransform is a weak pointer to it.
    const std::shared_ptr<Transform>& TransformHandle() const { return _transformHandle; }

    Engine::Animation::Animator* GroundAnimator() const;
    Engine::Animation::Animator* SheepAnimator() const;
    Engine::Scene::SpriteRenderer* Background() const;
    SheepMover* Mover() const;
    Engine::Scene::Node* BoostedSelection() const { return _boostedSelection.Get(); }
    Engine::Scene::Node* BlockedSelection() const { return _blockedSelection.Get(); }
    Engine::UI::Text* CoinsText() const { return _coinsAmount.Get(); }

protected:
    void OnAwake() override;

private:
    void SetBackground(GamePlay::Data::TileDrawerType drawer);
    void GroundTrigger(std::string_view trigger);

    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animatorRoot;
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animatorSheep;
    Engine::Scene::ComponentRef<Engine::Scene::SpriteRenderer> _background;
    Engine::Scene::ComponentRef<Engine::UI::Text> _coinsAmount;
    Engine::Scene::NodeRef _hitBox;
    Engine::Scene::NodeRef _sheep;
    Engine::Scene::NodeRef _boostedSelection;
    Engine::Scene::NodeRef _blockedSelection;
    std::shared_ptr<const Services::Configs::ITileSpritesConfig> _tileSpritesConfig;
    GamePlay::Data::TileTypePtr _tileType;
    GamePlay::Data::Vector2 _coordinates;
    GamePlay::Data::TileDrawerType _drawer = GamePlay::Data::TileDrawerType::Invisible;
    // The drawer being drawn, handed to the ground animator with its trigger.
    GamePlay::Data::TileDrawerType _pendingDrawer = GamePlay::Data::TileDrawerType::Invisible;
    std::shared_ptr<Transform> _transformHandle = std::make_shared<Transform>();
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
