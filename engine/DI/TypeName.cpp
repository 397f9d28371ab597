/*
 * Turns a compiler's type name into readable text where the C++ ABI demangler is available, and
 * otherwise returns the raw name.
 */
#include "engine/DI/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace Engine::DI {

std::string Demangle(const std::type_info& type) {
#if defined(__GNUC__) || defined(__clang__)
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace Engine::DI
