#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/DI/Hooks.h"
#include "game/Player/ProfileAvatarData.h"

namespace QuorvexGames::Ramfold::Player {

// The avatar list shared by the bots and the player's own header. Entry 0 is the
// fallback for unknown ids and is never given to a bot.
class ProfileAvatarsDatabase final : public Engine::DI::IInstaller,
                                     public std::enable_shared_from_this<ProfileAvatarsDatabase> {
public:
    static constexpr std::string_view ASSET_KEY = "ProfileAvatarsDatabase";
    // Bots draw from entries 1 onwards, so a usable list has at least this many.
    static constexpr std::size_t MIN_AVATARS = 2;

    ProfileAvatarsDatabase() = default;
    // A list shorter than MIN_AVATARS is logged as an error.
    explicit ProfileAvatarsDatabase(std::vector<ProfileAvatarData> avatars);

    // Binds this database itself; it must be owned by a shared_ptr.
    void InstallBindings(Engine::DI::DiContainer& container) override;

    // A uniformly drawn entry other than entry 0. With a list too short for that the error
    // is logged and entry 0 (or an empty entry without any) is the default.
    ProfileAvatarData GetRandomAvatarData() const;
    // The picture of that id; an unknown id is logged and gets entry 0's, none for an empty list.
    std::optional<std::string> GetAssetNameById(const std::string& id) const;
    // The image key of that picture ("art/avatars/ram.svg" -> "avatars/ram"), as every screen that
    // shows the player's avatar draws it; empty without a picture.
    std::string GetImageKeyById(const std::string& id) const;

    const std::vector<ProfileAvatarData>& Avatars() const { return _avatars; }

    friend void from_json(const nlohmann::json& json, ProfileAvatarsDatabase& data);

private:
    void CheckAvatars() const;

    std::vector<ProfileAvatarData> _avatars;
};

}  // namespace QuorvexGames::Ramfold::Player
