#pragma once

#include <memory>
#include <string>

#include "engine/Scene/Node.h"
#include "game/Services/Audio/UISounds.h"

namespace QuorvexGames::Ramfold::MVC::Components {

// A screen's music: starts its theme whenever the screen is shown. The music channel keeps a
// theme that is already playing, so coming back to a screen does not restart it.
class BackgroundMusicElement : public Engine::Scene::Component, public Services::Audio::BackgroundMusic {
public:
    BackgroundMusicElement(std::string soundID, std::shared_ptr<Services::Audio::IAudioService> audioService)
        : BackgroundMusic(std::move(soundID)) {
        Init(std::move(audioService), nullptr);
    }
    void OnEnable() override { PlayMusic(""); }
};

}  // namespace QuorvexGames::Ramfold::MVC::Components
