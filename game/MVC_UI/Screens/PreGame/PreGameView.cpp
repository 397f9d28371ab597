/*
 * Draws a field by copying one hidden tile template for each visible cell, and passes button
 * clicks on as the view's own events. A model update reaches PlaceTiles, which removes the
 * previous tiles, works out cell size and positions, then gives each copy its place, picture and
 * sheep. OnAwake must have found the field and template nodes, otherwise nothing is drawn. The
 * created tiles are remembered as references so that the next update can destroy them.
 */
#include "game/MVC_UI/Screens/PreGame/PreGameView.h"

#include "game/CoreUtilities/TextureUtils.h"

#include "engine/Scene/TemplateBinder.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/GameFlowProvider/Extensions/GameFlowUtility.h"

namespace QuorvexGames::Ramfold::MVC::Screens::PreGame {
namespace {

using GamePlay::Data::TileDrawerType;
using Engine::Scene::Node;
using Engine::Scene::Vec2;
using Engine::Scene::Vec3;

// Only rect nodes with pictures and texts make up a tile template; other parts are not copied.
void CopyInto(const Node& source, Node& copy) {
    // The hidden state is copied too, so CopyTileTemplate has to switch its copy on afterwards.
    copy.SetActive(source.ActiveSelf());
    copy.SetAnchors(source.AnchorMin(), source.AnchorMax());
    copy.SetPivot(source.Pivot());
    copy.SetAnchoredPosition(source.AnchoredPosition());
    copy.SetSizeDelta(source.SizeDelta());
    copy.SetLocalScale(source.LocalScale());
    if (const auto* image = source.GetComponent<Engine::UI::Image>()) {
        auto& made = copy.AddComponent<Engine::UI::Image>();
        made.SpriteKey = image->SpriteKey;
        made.Color = image->Color;
        made.RaycastTarget = image->RaycastTarget;
        made.Type = image->Type;
        made.PreserveAspect = image->PreserveAspect;
    }
    // Recurses depth first and keeps child names, which lets PlaceTiles find the "Sheep" child in
    // a copy.
    for (const auto& child : source.Children()) CopyInto(*child, copy.CreateChild(child->Name(), child->IsRect()));
}

}  // namespace

void PreGameView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "PreGameView");
    _readyButton = binder.Require<Engine::UI::Button>("ReadyButton");
    _shuffleButton = binder.Require<Engine::UI::Button>("ShuffleButton");
    _backButton = binder.Require<Engine::UI::Button>("BackButton");
    _gameplayFieldParent = binder.RequireNode("FieldPanel/GameplayField");
    _tileScreenImage = binder.RequireNode("FieldPanel/TileTemplate");
    // The template is only copied, never shown itself.
    if (_tileScreenImage != nullptr) _tileScreenImage->SetActive(false);
}

void PreGameView::Initialize() {
    BaseUIView::Initialize();
    if (_readyButton != nullptr) _readyHook = _readyButton->OnClick.Subscribe([this] { ReadyClicked.Raise(); });
    if (_shuffleButton != nullptr) _shuffleHook = _shuffleButton->OnClick.Subscribe([this] { ShuffleClicked.Raise(); });
    if (_backButton != nullptr) _backHook = _backButton->OnClick.Subscribe([this] { BackClicked.Raise(); });
    // Drops the references only; destroying nodes is DeleteOldTiles' work.
    _tilesInScene.clear();
    _drawOwnFieldMode = std::make_unique<GamePlay::Data::DrawOwnFieldMode>();
}

void PreGameView::Dispose() {
    _readyHook.Dispose();
    _shuffleHook.Dispose();
    _backHook.Dispose();
    BaseUIView::Dispose();
}

void PreGameView::UpdateView(const PreGameModel& model) {
    // Stored before the data check because PlaceTiles reads it through SpriteKeyOf. The pictures
    // can arrive before any shuffle, and then this is all the update does.
    _tileSprites = model.TileSpritesData();
    const auto& data = model.PreGameplayData();
    if (!data) {
        DebugManager::WriteLog("PreGameView - PreGameplayData is  NULL ");
        return;
    }
    const auto& users = data->UserFieldDatas();
    // Only the first user's field is drawn. An empty list or a null first entry is passed on as
    // null, which clears the tiles on show.
    PlaceTiles(!users.empty() && users.front() ? &users.front()->GameplayGrid() : nullptr);
}

void PreGameView::DeleteOldTiles() {
    for (const auto& tile : _tilesInScene) {
        // A node may already be gone by now; its reference then gives null and is skipped.
        if (Node* node = tile.Get()) node->Destroy();
    }
    _tilesInScene.clear();
}

void PreGameView::PlaceTiles(const GamePlay::Data::TileGrid* tiles) {
    // Done before the checks, so a null grid leaves an empty field and a redraw does not stack
    // tiles on the old ones.
    DeleteOldTiles();
    if (tiles == nullptr) {
        DebugManager::WriteLog("PreGameView: tiles is null");
        return;
    }
    if (_gameplayFieldParent == nullptr || _tileScreenImage == nullptr) return;
    const int rows = tiles->Rows();
    const int columns = tiles->Columns();
    // Must be set before CalculateFieldGrid, which reads it for the cell size.
    _sizeMultiplier = GamePlay::GameFlow::Extensions::GameFlowUtility::GetScaleMultiplier(rows * columns);
    const auto grid = CalculateFieldGrid(rows, columns);
    if (!_drawOwnFieldMode) _drawOwnFieldMode = std::make_unique<GamePlay::Data::DrawOwnFieldMode>();

    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const auto& cell = tiles->At(i, j);
            // The drawer mode can open a tile by its type, whatever drawer type the cell itself
            // carries, so an open tile is drawn even if the cell says Invisible.
            const bool open = _drawOwnFieldMode->GetDrawer(cell.TileType, 0) == TileDrawerType::Open;
            // A skipped cell leaves a gap, since places come from row and column. The list of
            // tiles can therefore be shorter than rows times columns.
            if (!open && cell.TileDrawerType == TileDrawerType::Invisible) continue;
            Node& tile = CopyTileTemplate();
            const TileGrid& place = grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            // Position and size are set after the copy because copying brought over the template's
            // own.
            tile.SetAnchoredPosition({place.placeCoordinates.X, place.placeCoordinates.Y});
            tile.SetSizeDelta(place.size);
            const TileDrawerType drawer = open ? TileDrawerType::Open : cell.TileDrawerType;
            if (auto* image = tile.GetComponent<Engine::UI::Image>()) {
                const std::string key = SpriteKeyOf(drawer);
                // Without a picture for it the tile keeps the template's plain one.
                if (!key.empty()) image->SpriteKey = key;
            }
            if (Node* sheep = tile.Find("Sheep")) sheep->SetActive(open);
            tile.SetName("Tile_" + std::to_string(i) + "_" + std::to_string(j));
            _tilesInScene.push_back(tile.Ref());
        }
    }
}

std::vector<std::vector<PreGameView::TileGrid>> PreGameView::CalculateFieldGrid(int rows, int columns) const {
    const Vec2 area = _gameplayFieldParent != nullptr ? _gameplayFieldParent->Size() : Vec2{};
    // The large layouts shrink their cells to the field, as the match field does; a field
    // without a size yet has nothing to fit to.
    float b = _tileBaseSize * _sizeMultiplier;
    if (area.X > 0.0F && area.Y > 0.0F) {
        b = GamePlay::GameFlow::Extensions::GameFlowUtility::FitTileSize(b, area.X, area.Y, static_cast<float>(columns),
                                                                          static_cast<float>(rows));
    }
    // Half the spare width plus half a cell gives the first centre. With an area of 500 by 500 and
    // five cells of 93, the spare is 35, so left is 17.5 + 46.5 = 64; the third cell is then at 64
    // + 186 = 250, the middle.
    const float left = (area.X - b * static_cast<float>(columns)) / 2.0F + b / 2.0F;
    // The same sum with the sign turned, as y falls from the top edge: in that example the first
    // row is at -64 and the next at -157.
    const float top = -(area.Y - b * static_cast<float>(rows)) / 2.0F - b / 2.0F;
    // A negative count becomes zero, since converting it to size_t would ask for an enormous
    // vector.
    std::vector<std::vector<TileGrid>> grid(static_cast<std::size_t>(rows < 0 ? 0 : rows));
    for (int i = 0; i < rows; ++i) {
        auto& row = grid[static_cast<std::size_t>(i)];
        row.reserve(static_cast<std::size_t>(columns < 0 ? 0 : columns));
        for (int j = 0; j < columns; ++j) {
            row.push_back({Vec3{left + b * static_cast<float>(j), top - b * static_cast<float>(i), 0.0F}, Vec2{b, b}});
        }
    }
    return grid;
}

Engine::Scene::Node& PreGameView::CopyTileTemplate() {
    // Uses both nodes unchecked; PlaceTiles has tested them for null before it calls here.
    Node& copy = _gameplayFieldParent->CreateChild(_tileScreenImage->Name(), true);
    CopyInto(*_tileScreenImage, copy);
    copy.SetActive(true);
    return copy;
}

// Config pictures are named by file ("art/tiles/tile_open.svg"), images by key ("tiles/tile_open").
std::string PreGameView::SpriteKeyOf(TileDrawerType drawer) const {
    // An empty key tells PlaceTiles to keep the template's picture.
    if (!_tileSprites) return {};
    return CoreUtilities::TextureUtils::ImageKey(_tileSprites->GetSprite(drawer));
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::PreGame
