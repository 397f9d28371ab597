/*
 * Finds the table row for a requested type and lets that row load the asset and build the object.
 */
#include "game/Services/Configs/Providers/LocalConfig/ScriptableConfigFactory.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig {

ScriptableConfigFactory::ScriptableConfigFactory(std::shared_ptr<AssetLoader::IAssetLoader> assetLoader,
                                                 std::vector<LocalConfigRow> rows)
    : _assetLoader(std::move(assetLoader)), _rows(std::move(rows)) {
    // Checks the member, because the parameter has already been moved from.
    if (!_assetLoader) throw std::invalid_argument("ScriptableConfigFactory needs an asset loader");
}

// The first matching row wins. The pointer refers into _rows, which is not changed after
// construction.
const LocalConfigRow* ScriptableConfigFactory::Find(std::type_index type) const {
    for (const auto& row : _rows) {
        if (std::find(row.Types.begin(), row.Types.end(), type) != row.Types.end()) return &row;
    }
    return nullptr;
}

bool ScriptableConfigFactory::Handles(std::type_index type) const { return Find(type) != nullptr; }

Engine::Tasks::Task<ConfigAnswer> ScriptableConfigFactory::TryGet(std::type_index type, int) {
    const auto* row = Find(type);
    // A type without a row is a normal answer, not an error. A failed load is different: its
    // exception passes through the co_await below to the caller.
    if (row == nullptr) co_return ConfigAnswer{};
    auto create = row->Create(_assetLoader, type);
    auto value = co_await std::move(create);
    ConfigAnswer answer;
    answer.Found = true;
    answer.Value = std::move(value);
    co_return answer;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig
