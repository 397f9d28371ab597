#pragma once

#include "game/Services/AssetLoader/ILoader.h"

namespace QuorvexGames::Ramfold::Services::AssetLoader {

// Marks the asset-system back end of the asset loader.
class IContentLoader : public ILoader {};

}  // namespace QuorvexGames::Ramfold::Services::AssetLoader
