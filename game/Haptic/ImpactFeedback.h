#pragma once

namespace QuorvexGames::Ramfold::Haptic {

enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };

}  // namespace QuorvexGames::Ramfold::Haptic
