/*
 * Holds the two numbers the popup's labels show; the constructor stores them silently, while each
 * setter stores first and then calls ModelUpdated.
 */
#pragma once

#include <cstdint>

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Cheats {

class CheatsModel : public BaseUIModel {
public:
    CheatsModel(std::int32_t segmentNumber, std::int32_t botLevel) : _segmentNumber(segmentNumber), _botLevel(botLevel) {}

    std::int32_t SegmentNumber() const { return _segmentNumber; }
    // There is no range or equality check: setting the same number again still calls ModelUpdated.
    void SetSegmentNumber(std::int32_t value) {
        _segmentNumber = value;
        ModelUpdated();
    }
    std::int32_t BotLevel() const { return _botLevel; }
    void SetBotLevel(std::int32_t value) {
        _botLevel = value;
        ModelUpdated();
    }

private:
    std::int32_t _segmentNumber;
    std::int32_t _botLevel;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Cheats
