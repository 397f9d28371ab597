#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace Engine::Sdk {

// Kind of a store product, as the in-app store understands it.
enum class ProductType : int {
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2,
};

inline constexpr std::array<std::pair<std::string_view, ProductType>, 3> ProductTypeNames{{
    {"Consumable", ProductType::Consumable},
    {"NonConsumable", ProductType::NonConsumable},
    {"Subscription", ProductType::Subscription},
}};

}  // namespace Engine::Sdk
