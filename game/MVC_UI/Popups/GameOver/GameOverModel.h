#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/MVC_UI/Popups/GameOver/RewardInfo.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// How the match ended, as the popup's caption tells it: a loss is not always a found flock.
enum class GameOverOutcome { Won, FlockFound, OutOfTime, Left };

// The result of the match that just ended, as the game-over popup shows it.
// Every setter redraws the view.
class GameOverModel : public BaseUIModel {
public:
    // Sprite keys of the three ad buttons' faces; empty for no picture.
    GameOverModel(std::string loseAdSheepSprite, std::string winAdCoinSprite, std::string winAdSheepSprite)
        : _loseAdSheepSprite(std::move(loseAdSheepSprite)),
          _winAdCoinSprite(std::move(winAdCoinSprite)),
          _winAdSheepSprite(std::move(winAdSheepSprite)) {}

    // True once the tutorial is over (or switched off), false while it runs.
    bool IsTutorialActive() const { return _isTutorialActive; }
    void IsTutorialActive(bool value) { Set(_isTutorialActive, value); }
    bool IsWin() const { return _isWin; }
    void IsWin(bool value) { Set(_isWin, value); }
    int NonSheepTilesLeft() const { return _nonSheepTilesLeft; }
    void NonSheepTilesLeft(int value) { Set(_nonSheepTilesLeft, value); }
    int NonSheepTilesTotal() const { return _nonSheepTilesTotal; }
    void NonSheepTilesTotal(int value) { Set(_nonSheepTilesTotal, value); }
    int SheepSurvivedAmount() const { return _sheepSurvivedAmount; }
    void SheepSurvivedAmount(int value) { Set(_sheepSurvivedAmount, value); }
    int StarsCount() const { return _starsCount; }
    void StarsCount(int value) { Set(_starsCount, value); }
    int SheepPerAd() const { return _sheepPerAd; }
    void SheepPerAd(int value) { Set(_sheepPerAd, value); }
    int ADCoinsMultiplier() const { return _adCoinsMultiplier; }
    void ADCoinsMultiplier(int value) { Set(_adCoinsMultiplier, value); }
    GameOverOutcome Outcome() const { return _outcome; }
    void Outcome(GameOverOutcome value) { Set(_outcome, value); }
    // None: nothing to list.
    const std::optional<std::vector<RewardInfo>>& Rewards() const { return _rewards; }
    void Rewards(std::optional<std::vector<RewardInfo>> value) {
        _rewards = std::move(value);
        ModelUpdated();
    }

    const std::string& LoseAdSheepSprite() const { return _loseAdSheepSprite; }
    const std::string& WinAdCoinSprite() const { return _winAdCoinSprite; }
    const std::string& WinAdSheepSprite() const { return _winAdSheepSprite; }

private:
    template <typename T>
    void Set(T& field, T value) {
        field = value;
        ModelUpdated();
    }

    bool _isTutorialActive = false;
    bool _isWin = false;
    int _nonSheepTilesLeft = 0;
    int _nonSheepTilesTotal = 0;
    int _sheepSurvivedAmount = 0;
    int _starsCount = 0;
    int _sheepPerAd = 0;
    int _adCoinsMultiplier = 0;
    GameOverOutcome _outcome = GameOverOutcome::Won;
    std::optional<std::vector<RewardInfo>> _rewards;
    std::string _loseAdSheepSprite;
    std::string _winAdCoinSprite;
    std::string _winAdSheepSprite;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
