#pragma once

#include <memory>

namespace QuorvexGames::Ramfold::GamePlay::Data {

// A tile's state is an object whose class is the state. Every change installs a new
// object, because the field views find changed tiles by object identity.
class ITileType {
public:
    virtual ~ITileType() = default;

protected:
    ITileType() = default;
};

using TileTypePtr = std::shared_ptr<const ITileType>;

class TileEmptyType final : public ITileType {};
class TileSheepType final : public ITileType {};
class TileMissType final : public ITileType {};
class TileHitType final : public ITileType {};
class TileRevealedType final : public ITileType {};
class TileFenceType final : public ITileType {};
class TileBlockedType final : public ITileType {};
class TileInvisibleType final : public ITileType {};

// A fresh state object of class T.
template <class T>
TileTypePtr NewTileType() {
    return std::make_shared<const T>();
}

// Tests a state by its class; an absent state is of no class.
template <class T>
bool Is(const TileTypePtr& tileType) {
    return dynamic_cast<const T*>(tileType.get()) != nullptr;
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
