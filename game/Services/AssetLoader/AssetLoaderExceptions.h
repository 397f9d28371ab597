#pragma once

#include <stdexcept>

namespace QuorvexGames::Ramfold::Services::AssetLoader {

// A load by key that the asset system could not do.
class AssetLoadException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An instantiation that produced nothing.
class AssetNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace QuorvexGames::Ramfold::Services::AssetLoader
