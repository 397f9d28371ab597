#pragma once

namespace QuorvexGames::Ramfold::Services::User::Data {

// Saved mixer volumes, in decibels (0 full, -80 muted).
class ISettingsData {
public:
    virtual ~ISettingsData() = default;
    virtual float VolumeSfx() const = 0;
    virtual void SetVolumeSfx(float value) = 0;
    virtual float VolumeMusic() const = 0;
    virtual void SetVolumeMusic(float value) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
