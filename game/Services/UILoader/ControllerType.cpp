/*
 * Builds the dotted class names used in log messages: the type name is demangled, then rewritten
 * in one pass over its characters.
 */
#include "game/Services/UILoader/ControllerType.h"

#include "engine/DI/TypeName.h"

namespace QuorvexGames::Ramfold::Services::UILoader {

std::string ControllerType::FullName() const { return FullClassName(*_type); }

std::string FullClassName(const std::type_info& type) {
    const std::string name = Engine::DI::Demangle(type);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Only a complete "::" pair becomes a dot, so "A::B" gives "A.B".
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

}  // namespace QuorvexGames::Ramfold::Services::UILoader
