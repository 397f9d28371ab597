/*
 * Play measures how much room the arc has on the main camera's screen, lifts the sheep's sprites
 * and builds one tween sequence out of rotation, sideways run, arc and two scale steps. When the
 * sequence completes it only switches the node off; OnDisable then goes to Finish, which destroys
 * the node. The played flag links these steps, as it blocks a second run and tells OnDisable
 * whether a run has begun.
 */
#include "game/MVC_UI/Screens/Game/Match/SheepMover.h"

#include <algorithm>

#include "engine/Scene/Camera.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Scene/SpriteRenderer.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// On a 1080 by 1920 screen s is 1, so a sheep at y 1130 has 1920 - 1130 - 600 = 190 pixels of room
// against a full 950: the arc shrinks to 0.2 and the time factor stops at 0.7. At y 370 or lower
// the arc is full.
std::pair<float, float> SheepMover::ArcScaling(Engine::Scene::Vec2 screenSize, float screenY) {
    const float s = std::min(screenSize.X / _referenceResolutionX, screenSize.Y / _referenceResolutionY);
    const float room = screenSize.Y - screenY - _topPanelPosition * s;
    const float full = _curveTransformToRecttransformMultiplier * s;
    // A screen of zero size gives a full height of 0, and returning here avoids dividing by it.
    if (full <= 0.0F || room >= full) return {1.0F, 1.0F};
    // A sheep level with or above the panel's edge runs flat instead of arcing downwards.
    const float m = std::clamp(room / full, 0.0F, 1.0F);
    return {m, std::clamp(m, 0.7F, 1.0F)};
}

void SheepMover::Play() {
    if (_played) return;
    _played = true;
    Engine::Scene::Node& sheep = GetNode();
    const Engine::Scene::Vec3 start = sheep.Position();
    _targetPos = {start.X - RUN_DISTANCE, start.Y, start.Z};

    if (const Engine::Scene::Scene* scene = sheep.GetScene()) {
        if (const Engine::Scene::Camera* camera = scene->Manager().MainCamera()) {
            const Engine::Scene::Vec2 screen = camera->ScreenSize();
            const float y = camera->WorldToScreenPoint(start).Y;
            const auto [m, factor] = ArcScaling(screen, y);
            _yPosEvaluationMultiplier = m;
            // Written back into the field, which works only because Play gets past its first check
            // once.
            _animationTime *= factor;
        }
    }

    if (_layerUpList.empty()) {
        std::vector<Engine::Scene::SpriteRenderer*> sprites;
        sheep.GetComponentsInChildren(sprites, true);
        for (auto* sprite : sprites) sprite->SetSortingOrder(LAYER_UP_ORDER);
    } else {
        for (const auto& ref : _layerUpList) {
            if (auto* sprite = ref.Get()) sprite->SetSortingOrder(LAYER_UP_ORDER);
        }
    }

    if (!_tweens) {
        DebugManager::WriteError("[SheepMover] : no tween manager; the sheep leaves without running.");
        Finish();
        return;
    }
    const Engine::Scene::NodeRef ref = sheep.Ref();
    const float time = std::max(_animationTime, 0.01F);
    _tweenSequence = _tweens->CreateSequence();
    const float startRotation = sheep.LocalRotation();
    _tweenSequence.Insert(0.0F, _tweens->FromTo([ref](float z) {
                                             if (auto* n = ref.Get()) n->SetLocalRotation(z);
                                         }, startRotation, _rotationValue.Z, time)
                                    .SetDelay(_rotationDelay));
    // The x and y tweens run over the same time and each writes back the other's current
    // coordinate, so the two movements add up instead of overwriting each other.
    _tweenSequence.Insert(0.0F, _tweens->FromTo([ref](float x) {
                                             if (auto* n = ref.Get()) {
                                                 auto p = n->Position();
                                                 n->SetPosition({x, p.Y, p.Z});
                                             }
                                         }, start.X, _targetPos.X, time)
                                    .SetDelay(_moveDelay));
    // The target keeps y, so only the arc moves the sheep vertically.
    const Engine::Tween::AnimationCurve arc = _additiveYAnimation;
    const float multiplier = _yPosEvaluationMultiplier;
    _tweenSequence.Insert(0.0F, _tweens->FromTo([ref, arc, multiplier, y0 = start.Y](float t) {
                                             if (auto* n = ref.Get()) {
                                                 auto p = n->Position();
                                                 n->SetPosition({p.X, y0 + arc.Evaluate(t) * multiplier, p.Z});
                                             }
                                         }, 0.0F, 1.0F, time)
                                    .SetEase(Engine::Tween::Ease::Linear)
                                    .SetDelay(_moveDelay));
    const Engine::Scene::Vec3 scale0 = sheep.LocalScale();
    auto scaleTo = [ref](float sx, float sy) {
        if (auto* n = ref.Get()) {
            auto s = n->LocalScale();
            n->SetLocalScale({sx, sy, s.Z});
        }
    };
    _tweenSequence.Insert(0.0F, _tweens->FromTo([scaleTo, scale0, this](float k) {
                                             scaleTo(scale0.X + (squeezeScale - scale0.X) * k,
                                                     scale0.Y + (squeezeScale - scale0.Y) * k);
                                         }, 0.0F, 1.0F, squeezeScaleTime));
    // Inserted where the squeeze ends, so it picks up at squeezeScale; with the defaults it grows
    // from 0.8 at 0.2 seconds to 2.0 at 0.7.
    _tweenSequence.Insert(squeezeScaleTime, _tweens->FromTo([scaleTo, this](float k) {
                                                         const float v = squeezeScale + (enhancementScale - squeezeScale) * k;
                                                         scaleTo(v, v);
                                                     }, 0.0F, 1.0F, enhancementScaleTime));
    _tweenSequence.OnComplete([ref] {
        if (auto* n = ref.Get()) n->SetActive(false);
    });
    _tweenSequence.SetLink(sheep.Life());
    PlayUISound.Raise();
}

// A sheep switched off before its run is kept; one switched off during the run is removed at once.
void SheepMover::OnDisable() {
    if (_played) Finish();
}

void SheepMover::Finish() {
    // Killed first so that no tween step works on a node being destroyed.
    _tweenSequence.Kill();
    GetNode().Destroy();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
