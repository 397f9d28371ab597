/*
 * Maps each sheep emotion to the name of its animator parameter.
 */
#include "game/GamePlay/Data/SheepAnimData.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

const std::map<SheepEmotionType, std::string_view>& SheepAnimData::EmotionTypes() {
    // Built on the first call, so code that runs during static initialisation can use it too;
    // later calls return the same map.
    static const std::map<SheepEmotionType, std::string_view> emotions = {
        {SheepEmotionType::Safe, "onChew"},
        {SheepEmotionType::Aware, "onIdle"},
        {SheepEmotionType::Surprised, "onSurprised"},
        {SheepEmotionType::Happy, "onHappy"},
        {SheepEmotionType::Scared, "onScared"},
        {SheepEmotionType::Sad, "onSad"},
        {SheepEmotionType::Angry, "onAngry"},
    };
    return emotions;
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
