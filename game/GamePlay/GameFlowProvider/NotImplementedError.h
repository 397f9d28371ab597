#pragma once

#include <stdexcept>
#include <string>

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

// An operation that exists in a contract but has no working body yet.
class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& operation) : std::logic_error(operation + ": not implemented") {}
};

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
