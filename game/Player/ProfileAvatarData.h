#pragma once

#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace QuorvexGames::Ramfold::Player {

// One avatar entry: a fixed id (a GUID made when the entry was created) and its picture's asset key.
class ProfileAvatarData {
public:
    ProfileAvatarData() = default;
    ProfileAvatarData(std::string id, std::string assetName) : _id(std::move(id)), _assetName(std::move(assetName)) {}

    const std::string& ID() const { return _id; }
    const std::string& AssetName() const { return _assetName; }

    friend void from_json(const nlohmann::json& json, ProfileAvatarData& data);

private:
    std::string _id;
    std::string _assetName;
};

}  // namespace QuorvexGames::Ramfold::Player
