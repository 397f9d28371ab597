#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine::DI {

// Readable name of a type for error messages ("Game::IFoo", not "N4Game4IFooE").
std::string Demangle(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return Demangle(typeid(T));
}

}  // namespace Engine::DI
