#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "engine/UI/AnimatorComponent.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepAnimationState.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepRandom.h"
#include "game/Services/Audio/IAudioService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

// A state's sound, set in the sheep template.
struct SheepSoundData {
    SheepAnimationState _animationState = SheepAnimationState::Idle;
    std::string _soundId;
    SheepAnimationState State() const { return _animationState; }
    const std::string& SoundId() const { return _soundId; }
};

// The look of one sheep: plays its states on the animator and their sounds.
// Position is the sheep's place in the flock's world (the group node's space,
// z the depth).
class SheepView : public Engine::Scene::Component {
public:
    static constexpr const char* TRANSITION_TRIGGER = "doTransition";
    static constexpr const char* OFFSET_PARAMETER = "anim_offset";

    // Template fields.
    void SetAnimator(Engine::UI::AnimatorComponent* animator) { _animator = animator; }
    void SetSheepSounds(std::vector<SheepSoundData> sounds) { _sheepSounds = std::move(sounds); }
    float transitionAnimationDelay = 0.15F;
    // The state the animator rests in while the sheep is in the pool.
    std::string restState = "Hidden";

    // Either may be null: no sounds, and the engine's generator for the offsets.
    void Construct(std::shared_ptr<Services::Audio::IAudioService> audioService,
                   std::shared_ptr<ISheepRandom> random = nullptr);

    Engine::Scene::Vec3 Position() const { return GetNode().LocalPosition(); }
    void SetPosition(Engine::Scene::Vec3 position) { GetNode().SetLocalPosition(position); }

    Engine::UI::AnimatorComponent* Animator() const { return _animator.Get(); }

    // Fire and forget; with a transition the state's trigger and sound follow the delay.
    void ChangeAnimationState(SheepAnimationState state, bool useTransition);
    std::string GetSheepSoundIdByAnimationState(SheepAnimationState state) const;
    void PlaySheepSoundByAnimationState(SheepAnimationState state);
    // Back to the rest pose at once, so a sheep taken from the pool again starts from nothing.
    void Rest();

protected:
    void OnDestroy() override;

private:
    Engine::Tasks::Task<void> TransitionAsync(SheepAnimationState state, std::string trigger,
                                              Engine::Tasks::CancellationToken token);
    void SetTrigger(const std::string& trigger);

    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animator;
    std::vector<SheepSoundData> _sheepSounds;
    std::shared_ptr<Services::Audio::IAudioService> _audioService;
    std::shared_ptr<ISheepRandom> _random;
    std::unique_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene
