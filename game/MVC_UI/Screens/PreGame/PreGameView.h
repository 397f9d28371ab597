#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Math.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/GamePlay/Data/DrawOwnFieldMode.h"
#include "game/GamePlay/Data/Tile.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Screens/PreGame/PreGameModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::PreGame {

// The player's field before a match (content/ui/PreGameView.json): a grid of
// tile pictures centred in the field rectangle, and the Ready, Shuffle and
// Back buttons, each raising its own event.
class PreGameView : public BaseUIView<PreGameModel> {
public:
    static constexpr float DEFAULT_TILE_BASE_SIZE = 93.0F;

    // One cell of the laid-out grid, in the field rectangle's top-left anchored space.
    struct TileGrid {
        Engine::Scene::Vec3 placeCoordinates;
        Engine::Scene::Vec2 size;
    };

    void Initialize() override;
    void UpdateView(const PreGameModel& model) override;
    void Dispose() override;

    // Replaces the shown tiles with the grid's; a null grid is logged and leaves none.
    void PlaceTiles(const GamePlay::Data::TileGrid* tiles);
    void DeleteOldTiles();
    // Rows first; cells of _tileBaseSize x _sizeMultiplier (smaller when the grid would not fit),
    // centred in the field rectangle.
    std::vector<std::vector<TileGrid>> CalculateFieldGrid(int rows, int columns) const;

    Engine::Reactive::Event<> ReadyClicked;
    Engine::Reactive::Event<> ShuffleClicked;
    Engine::Reactive::Event<> BackClicked;

    const std::vector<Engine::Scene::NodeRef>& TilesInScene() const { return _tilesInScene; }
    float SizeMultiplier() const { return _sizeMultiplier; }
    float TileBaseSize() const { return _tileBaseSize; }
    void SetTileBaseSize(float size) { _tileBaseSize = size; }
    Engine::Scene::Node* GameplayFieldParent() const { return _gameplayFieldParent; }
    Engine::UI::Button* ReadyButton() const { return _readyButton; }
    Engine::UI::Button* ShuffleButton() const { return _shuffleButton; }
    Engine::UI::Button* BackButton() const { return _backButton; }

protected:
    void OnAwake() override;

private:
    // A copy of the tile template (its rect, pictures and children) under the field.
    Engine::Scene::Node& CopyTileTemplate();
    std::string SpriteKeyOf(GamePlay::Data::TileDrawerType drawer) const;

    Engine::UI::Button* _readyButton = nullptr;
    Engine::UI::Button* _shuffleButton = nullptr;
    Engine::UI::Button* _backButton = nullptr;
    Engine::Scene::Node* _gameplayFieldParent = nullptr;
    float _tileBaseSize = DEFAULT_TILE_BASE_SIZE;
    Engine::Scene::Node* _tileScreenImage = nullptr;

    std::vector<Engine::Scene::NodeRef> _tilesInScene;
    float _sizeMultiplier = 1.0F;
    std::shared_ptr<const Services::Configs::ITileSpritesConfig> _tileSprites;
    std::unique_ptr<GamePlay::Data::DrawOwnFieldMode> _drawOwnFieldMode;
    Engine::Reactive::Event<>::Subscription _readyHook;
    Engine::Reactive::Event<>::Subscription _shuffleHook;
    Engine::Reactive::Event<>::Subscription _backHook;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::PreGame
