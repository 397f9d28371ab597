/*
 * Holds the numbers and texts of the flock panel and tells the base class about each change. The
 * controller creates it once the configuration has been read, then writes wallet, countdown and
 * button changes through the setters, and the view reads it back on redraw. The price and the ad
 * reward have no setter, so they keep their constructor values for the model's whole life.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

// What the flock panel shows. Every setter stores its value and redraws.
class SheepEnergyModel : public BaseUIModel {
public:
    // Does not call ModelUpdated, unlike the setters. The countdown text starts empty until the
    // first SetTimeLeftFormatted.
    SheepEnergyModel(int currentSheepAmount, int limitSheepAmount, int sheepTimerGetAmount,
                     std::optional<int> coinsForSheep, int sheepAmountForAds, bool isAdsButtonActive)
        : _currentSheepAmount(currentSheepAmount),
          _limitSheepAmount(limitSheepAmount),
          _sheepTimerGetAmount(sheepTimerGetAmount),
          _coinsForSheep(coinsForSheep),
          _sheepAmountForAds(sheepAmountForAds),
          _isAdsButtonActive(isAdsButtonActive) {}

    int CurrentSheepAmount() const { return _currentSheepAmount; }
    int LimitSheepAmount() const { return _limitSheepAmount; }
    int SheepTimerGetAmount() const { return _sheepTimerGetAmount; }
    // None when the sheep configuration could not be read: nothing is sold then.
    std::optional<int> CoinsForSheep() const { return _coinsForSheep; }
    int SheepAmountForAds() const { return _sheepAmountForAds; }
    const std::string& TimeLeftFormatted() const { return _timeLeftFormatted; }
    bool IsAdsButtonActive() const { return _isAdsButtonActive; }

    // Like the other setters, this redraws even when the value is the same, so callers with
    // frequent updates compare first.
    void SetCurrentSheepAmount(int value) {
        _currentSheepAmount = value;
        ModelUpdated();
    }
    void SetLimitSheepAmount(int value) {
        _limitSheepAmount = value;
        ModelUpdated();
    }
    void SetSheepTimerGetAmount(int value) {
        _sheepTimerGetAmount = value;
        ModelUpdated();
    }
    void SetTimeLeftFormatted(std::string value) {
        _timeLeftFormatted = std::move(value);
        ModelUpdated();
    }
    void SetIsAdsButtonActive(bool value) {
        _isAdsButtonActive = value;
        ModelUpdated();
    }

private:
    int _currentSheepAmount;
    int _limitSheepAmount;
    int _sheepTimerGetAmount;
    std::optional<int> _coinsForSheep;
    int _sheepAmountForAds;
    std::string _timeLeftFormatted;
    bool _isAdsButtonActive;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
