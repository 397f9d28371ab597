#pragma once

#include <memory>
#include <type_traits>

namespace QuorvexGames::Ramfold::GamePlay::Data {

// Which of the state classes an object is. Kept in the object so a type test is one
// comparison: a failed dynamic_cast compares mangled class names, and type tests run
// on every tile of every move.
enum class TileKind : unsigned char { Other, Empty, Sheep, Miss, Hit, Revealed, Fence, Blocked, Invisible };

// A tile's state is an object whose class is the state. Every change installs a new
// object, because the field views find changed tiles by object identity.
class ITileType {
public:
    virtual ~ITileType() = default;
    TileKind Kind() const { return _kind; }

protected:
    ITileType() = default;

private:
    template <class, TileKind>
    friend class TileTypeOf;
    explicit ITileType(TileKind kind) : _kind(kind) {}

    TileKind _kind = TileKind::Other;
};

using TileTypePtr = std::shared_ptr<const ITileType>;

// Base of the state classes; only Self can construct it, so a kind names exactly one class.
template <class Self, TileKind K>
class TileTypeOf : public ITileType {
public:
    static constexpr TileKind KIND = K;

private:
    friend Self;
    TileTypeOf() : ITileType(K) {}
};

class TileEmptyType final : public TileTypeOf<TileEmptyType, TileKind::Empty> {};
class TileSheepType final : public TileTypeOf<TileSheepType, TileKind::Sheep> {};
class TileMissType final : public TileTypeOf<TileMissType, TileKind::Miss> {};
class TileHitType final : public TileTypeOf<TileHitType, TileKind::Hit> {};
class TileRevealedType final : public TileTypeOf<TileRevealedType, TileKind::Revealed> {};
class TileFenceType final : public TileTypeOf<TileFenceType, TileKind::Fence> {};
class TileBlockedType final : public TileTypeOf<TileBlockedType, TileKind::Blocked> {};
class TileInvisibleType final : public TileTypeOf<TileInvisibleType, TileKind::Invisible> {};

// A fresh state object of class T.
template <class T>
TileTypePtr NewTileType() {
    return std::make_shared<const T>();
}

// Tests a state by its class; an absent state is of no class.
template <class T>
bool Is(const TileTypePtr& tileType) {
    if constexpr (requires { T::KIND; }) {
        static_assert(std::is_final_v<T>, "a kind stands for its class only when nothing derives from it");
        return tileType != nullptr && tileType->Kind() == T::KIND;
    } else {
        return dynamic_cast<const T*>(tileType.get()) != nullptr;
    }
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
