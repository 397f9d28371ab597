#pragma once

namespace QuorvexGames::Ramfold::Signals {

// Both match field views of a match exist.
class FieldsCreatedSignal {};

}  // namespace QuorvexGames::Ramfold::Signals
