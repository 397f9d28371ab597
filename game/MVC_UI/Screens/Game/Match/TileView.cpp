/*
 * Turns a tile's drawer value into animator triggers, a background picture, the sheep's run and a
 * vibration. OnAwake looks up the parts, Init places and scales the tile, InitDraw gives it the
 * sprites configuration and its first look, and Draw handles the later changes. Two fields track
 * the drawer: the pending one is set before a trigger goes out, because GroundTrigger passes it
 * on, while the drawn one changes only at the end of Draw, so the steps before it can compare old
 * with new.
 */
#include "game/MVC_UI/Screens/Game/Match/TileView.h"

#include "game/CoreUtilities/TextureUtils.h"

#include <cmath>
#include <string>

#include "engine/Scene/SpriteRenderer.h"
#include "game/GamePlay/Data/SheepAnimData.h"
#include "game/Haptic/HapticVibration.h"
#include "game/MVC_UI/Screens/Game/Match/ITileOverlayHighlight.h"
#include "game/MVC_UI/Screens/Game/Match/SheepMover.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {
namespace {

using GamePlay::Data::SheepAnimData;
using GamePlay::Data::TileDrawerType;


}  // namespace

void TileView::OnAwake() {
    Engine::Scene::Node& root = GetNode();
    _animatorRoot = root.GetComponent<Engine::UI::AnimatorComponent>();
    if (Engine::Scene::Node* n = root.Find("Background")) _background = n->GetComponent<Engine::Scene::SpriteRenderer>();
    // The sheep is held by reference because its mover destroys the node after the run, while the
    // tile remains.
    if (Engine::Scene::Node* n = root.Find("SheepSlot/Sheep")) {
        _sheep = n->Ref();
        _animatorSheep = n->GetComponent<Engine::UI::AnimatorComponent>();
    }
    if (Engine::Scene::Node* n = root.Find("SheepSlot/Sheep/Coins/Label/Amount")) _coinsAmount = n->GetComponent<Engine::UI::Text>();
    if (Engine::Scene::Node* n = root.Find("HitBox")) _hitBox = n->Ref();
    if (Engine::Scene::Node* n = root.Find("BoostedSelection")) _boostedSelection = n->Ref();
    if (Engine::Scene::Node* n = root.Find("BlockedSelection")) _blockedSelection = n->Ref();
    *_transformHandle = root.Ref();
}

// The template is scaled to the wanted side, so a tileSize of 2.5 gives 2.5 / 1.25 = 2. The tile
// counts as blocked until SetType is called.
void TileView::Init(float tileSize, GamePlay::Data::Vector2 coordinates, Engine::Scene::Vec3 drawCoordinates) {
    _tileType = GamePlay::Data::NewTileType<GamePlay::Data::TileBlockedType>();
    _coordinates = coordinates;
    const float scale = tileSize / NATIVE_SIZE;
    GetNode().SetLocalScale({scale, scale, scale});
    GetNode().SetLocalPosition(drawCoordinates);
}

// Leaves the drawn drawer untouched and neither runs the sheep nor vibrates. A drawer without a
// case keeps the template's look.
void TileView::InitDraw(TileDrawerType drawer,
                        std::shared_ptr<const Services::Configs::ITileSpritesConfig> tileSpritesConfig) {
    _tileSpritesConfig = std::move(tileSpritesConfig);
    _pendingDrawer = drawer;
    switch (drawer) {
        case TileDrawerType::Invisible:
            GetNode().SetActive(false);
            break;
        case TileDrawerType::Open:
            GroundTrigger(SheepAnimData::Revealed);
            SetBackground(TileDrawerType::Miss);
            break;
        case TileDrawerType::WaterBlocked:
            GroundTrigger(SheepAnimData::WaterBlocker);
            SetBackground(TileDrawerType::WaterBlocked);
            break;
        case TileDrawerType::RockBlocked:
            GroundTrigger(SheepAnimData::RockBlocker);
            SetBackground(TileDrawerType::RockBlocked);
            break;
        default:
            break;
    }
}

void TileView::Draw(TileDrawerType drawer) {
    _pendingDrawer = drawer;
    switch (drawer) {
        case TileDrawerType::Open:
            GroundTrigger(SheepAnimData::Revealed);
            break;
        case TileDrawerType::Miss:
        case TileDrawerType::Fence:
            GroundTrigger(SheepAnimData::Miss);
            break;
        case TileDrawerType::HitPlayer:
            SetBackground(TileDrawerType::Miss);
            GroundTrigger(SheepAnimData::Hit);
            break;
        // The background stays as it is and the sheep does not run, unlike for the player's hit.
        case TileDrawerType::HitOpponent:
            GroundTrigger(SheepAnimData::Hit);
            break;
        case TileDrawerType::RevealedPlayer:
        case TileDrawerType::RevealedOpponent:
            SetBackground(TileDrawerType::Miss);
            GroundTrigger(SheepAnimData::Revealed);
            break;
        default:  // Invisible, Hidden, WaterBlocked, RockBlocked
            GroundTrigger(SheepAnimData::Hidden);
            break;
    }
    if (drawer == TileDrawerType::HitPlayer || drawer == TileDrawerType::RevealedPlayer ||
        drawer == TileDrawerType::RevealedOpponent) {
        // Drawing the same state again starts no second run: Play ignores a repeated call, and
        // Mover returns null once the sheep is gone.
        if (SheepMover* mover = Mover()) mover->Play();
    }
    // Has to come before the drawer is stored, or the old and new values would be equal and no hit
    // would vibrate.
    VibrateOnHit(drawer);
    _drawer = drawer;
}

void TileView::ApplyEmotion(GamePlay::Data::SheepEmotionType emotion) {
    // The sheep of these tiles has run off the field.
    if (_drawer == TileDrawerType::HitPlayer || _drawer == TileDrawerType::RevealedPlayer ||
        _drawer == TileDrawerType::RevealedOpponent) {
        return;
    }
    const auto& triggers = SheepAnimData::EmotionTypes();
    const auto it = triggers.find(emotion);
    // An emotion with no trigger in the table leaves the animation as it is.
    if (it == triggers.end()) return;
    if (Engine::Animation::Animator* sheep = SheepAnimator()) sheep->SetTrigger(std::string(it->second));
}

void TileView::PlayCoinAnimation() {
    if (Engine::Animation::Animator* sheep = SheepAnimator()) sheep->SetTrigger(endGameReveardAnimation);
}

void TileView::SetCoinsAmount(int amount) {
    if (Engine::UI::Text* text = _coinsAmount.Get()) text->SetText("+" + std::to_string(amount));
}

// Only the first component that implements the interface is switched, so a second one on the same
// node would stay as it is.
void TileView::SetHighlighted(bool highlighted) {
    for (const auto& component : GetNode().Components()) {
        if (auto* highlight = dynamic_cast<ITileOverlayHighlight*>(component.get())) {
            highlight->SetHighlighted(highlighted);
            return;
        }
    }
}

// At most one marker shows: the boosted one on an empty tile, the blocked one on any other type.
// Deselecting hides both.
void TileView::SelectByBooster(bool selected) {
    const bool empty = GamePlay::Data::Is<GamePlay::Data::TileEmptyType>(_tileType);
    if (Engine::Scene::Node* n = _boostedSelection.Get()) n->SetActive(selected && empty);
    if (Engine::Scene::Node* n = _blockedSelection.Get()) n->SetActive(selected && !empty);
}

void TileView::VibrateOnHit(TileDrawerType drawer) {
    if (drawer == TileDrawerType::HitOpponent && _drawer != TileDrawerType::HitOpponent) {
        Haptic::HapticVibration::PlayLightVibration();
    }
}

// Maps the box's centre and one corner to world space and mirrors the distance to the other sides.
// For an unrotated box at (3, 2) with scale 2 the corner is (4.25, 3.25), the extents are 1.25 and
// the result is (1.75, 0.75, 2.5, 2.5). Without a hit box the tile's own node is measured.
Engine::Scene::RectF TileView::ScreenPosition() const {
    const Engine::Scene::Node* box = _hitBox.Get();
    if (box == nullptr) box = &GetNode();
    const Engine::Scene::Affine2D world = box->WorldMatrix();
    const float half = NATIVE_SIZE * 0.5F;
    const Engine::Scene::Vec2 centre = world.Apply({0.0F, 0.0F});
    const Engine::Scene::Vec2 corner = world.Apply({half, half});
    // A mirrored node puts the corner on the other side of the centre; the absolute value keeps
    // width and height positive.
    const float extentX = std::abs(corner.X - centre.X);
    const float extentY = std::abs(corner.Y - centre.Y);
    return {centre.X - extentX, centre.Y - extentY, 2.0F * extentX, 2.0F * extentY};
}

Engine::Animation::Animator* TileView::GroundAnimator() const {
    auto* component = _animatorRoot.Get();
    return component != nullptr ? component->Animator() : nullptr;
}

Engine::Animation::Animator* TileView::SheepAnimator() const {
    auto* component = _animatorSheep.Get();
    return component != nullptr ? component->Animator() : nullptr;
}

Engine::Scene::SpriteRenderer* TileView::Background() const { return _background.Get(); }

// A sheep that is already destroyed counts as missing, even if the reference still yields its
// node.
SheepMover* TileView::Mover() const {
    Engine::Scene::Node* sheep = _sheep.Get();
    return sheep != nullptr && !sheep->IsDestroyed() ? sheep->GetComponent<SheepMover>() : nullptr;
}

void TileView::SetBackground(TileDrawerType drawer) {
    Engine::Scene::SpriteRenderer* background = _background.Get();
    // Until the sprites configuration arrives the tile keeps the template's picture.
    if (background == nullptr || !_tileSpritesConfig) return;
    const std::string key = CoreUtilities::TextureUtils::ImageKey(_tileSpritesConfig->GetSprite(drawer));
    // An empty key keeps the picture already shown.
    if (!key.empty()) background->SpriteKey = key;
}

void TileView::GroundTrigger(std::string_view trigger) {
    Engine::Animation::Animator* ground = GroundAnimator();
    if (ground == nullptr) return;
    // The ground tells a fence from a miss, which share their trigger.
    ground->SetInteger("drawer", static_cast<int>(_pendingDrawer));
    ground->SetTrigger(std::string(trigger));
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
