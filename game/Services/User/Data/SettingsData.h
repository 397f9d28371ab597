/*
 * Keeps the two mixer volumes in memory, with the JSON functions as friends that read and write
 * the fields directly.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/Services/User/Data/ISettingsData.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// The saved record's flavour; the readers and writers are in UserRecordJson.h.
using Json = nlohmann::ordered_json;

class SettingsData final : public ISettingsData {
public:
    float VolumeSfx() const override { return _volumeSfx; }
    // Stored as given, so keeping to the decibel range is up to the caller.
    void SetVolumeSfx(float value) override { _volumeSfx = value; }
    float VolumeMusic() const override { return _volumeMusic; }
    void SetVolumeMusic(float value) override { _volumeMusic = value; }

private:
    friend void to_json(Json& j, const SettingsData& s);
    friend void from_json(const Json& j, SettingsData& s);

    // Zero decibels is full volume, so sound is on until a setting is loaded or changed.
    float _volumeSfx = 0.0f;
    float _volumeMusic = 0.0f;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
