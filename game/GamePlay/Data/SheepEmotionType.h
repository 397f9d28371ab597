/*
 * Moods a sheep can show, used as keys to its animator parameters.
 */
#pragma once

namespace QuorvexGames::Ramfold::GamePlay::Data {

enum class SheepEmotionType : int {
    Safe = 0,
    Aware = 1,
    Surprised = 2,
    Happy = 3,
    Scared = 4,
    Sad = 5,
    Angry = 6,
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
