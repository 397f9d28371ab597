/*
 * Carries the number of UI and effect channels that AudioService asks for when it builds its
 * pools, and can bind itself into the DI container.
 */
#pragma once

#include <memory>

#include "engine/DI/DiContainer.h"

namespace QuorvexGames::Ramfold::Services::Audio {

// Sizes of the two effect pools.
class AudioChannelsConfiguration : public std::enable_shared_from_this<AudioChannelsConfiguration> {
public:
    AudioChannelsConfiguration() = default;
    // The counts are not checked here; zero or less gives an empty pool, which drops its sounds.
    AudioChannelsConfiguration(int uiChannelsCount, int sfxChannelsCount)
        : _uiChannelsCount(uiChannelsCount), _sfxChannelsCount(sfxChannelsCount) {}

    int UIChannelsCount() const { return _uiChannelsCount; }
    int SfxChannelsCount() const { return _sfxChannelsCount; }

    // Binds this very instance.
    void InstallBindings(Engine::DI::DiContainer& container) {
        // The object must already be owned by a shared_ptr, otherwise shared_from_this throws
        // std::bad_weak_ptr.
        container.BindInstance<AudioChannelsConfiguration>(shared_from_this());
    }

private:
    int _uiChannelsCount = 2;
    int _sfxChannelsCount = 5;
};

}  // namespace QuorvexGames::Ramfold::Services::Audio
