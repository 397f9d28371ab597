#pragma once

#include <string>
#include <vector>

#include "engine/Scene/Node.h"
#include "engine/UI/AnimatorComponent.h"
#include "game/Services/Audio/UISounds.h"

namespace QuorvexGames::Ramfold::MVC::Components {

// Plays one of its sounds only while `_object` is shown in the scene; also
// takes "PlaySound" and "PlayVFXSound" as clip events of an animator on its node.
class UISoundActiveElement : public Engine::Scene::Component,
                             public Services::Audio::UISounds,
                             public Engine::UI::IAnimationEventHandler {
public:
    UISoundActiveElement(std::string objectName, std::vector<std::string> soundID,
                         Services::Audio::SoundChannelType channelType)
        : UISounds(std::move(objectName), std::move(soundID), channelType) {}

    // Unset, nothing counts as shown.
    Engine::Scene::NodeRef _object;

    using UISounds::PlaySound;
    using UISounds::PlayVFXSound;
    void PlaySound();
    void PlayVFXSound();
    void OnAnimationEvent(const std::string& name) override;

private:
    bool IsShown() const;
};

}  // namespace QuorvexGames::Ramfold::MVC::Components
