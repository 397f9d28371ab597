#pragma once

#include <optional>
#include <string>

#include "engine/Render/Sprite.h"
#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

// The top bar's numbers and both players' pictures; every setter redraws.
class MatchTopBarModel : public BaseUIModel {
public:
    bool IsUIShown() const { return _isUIShown; }
    int TotalSheeps() const { return _totalSheeps; }
    // The opponent's field may start with another count than the player's.
    int OpponentTotalSheeps() const { return _opponentTotalSheeps; }
    int TimeLeft() const { return _timeLeft; }
    int OwnSheeps() const { return _ownSheeps; }
    int OpponentSheeps() const { return _opponentSheeps; }
    const std::optional<Engine::Render::Sprite>& OpponentAvatarSprite() const { return _opponentAvatarSprite; }
    // The image key of the player's own avatar; empty keeps the template's picture.
    const std::string& OwnAvatarKey() const { return _ownAvatarKey; }

    void SetIsUIShown(bool value) { Set(_isUIShown, value); }
    void SetTotalSheeps(int value) { Set(_totalSheeps, value); }
    void SetOpponentTotalSheeps(int value) { Set(_opponentTotalSheeps, value); }
    void SetTimeLeft(int value) { Set(_timeLeft, value); }
    void SetOwnSheeps(int value) { Set(_ownSheeps, value); }
    void SetOpponentSheeps(int value) { Set(_opponentSheeps, value); }
    void SetOpponentAvatarSprite(Engine::Render::Sprite value) { Set(_opponentAvatarSprite, std::optional(value)); }
    void SetOwnAvatarKey(std::string value) { Set(_ownAvatarKey, std::move(value)); }

private:
    template <typename T>
    void Set(T& field, T value) {
        field = std::move(value);
        ModelUpdated();
    }

    bool _isUIShown = false;
    int _totalSheeps = 0;
    int _opponentTotalSheeps = 0;
    int _timeLeft = 0;
    int _ownSheeps = 0;
    int _opponentSheeps = 0;
    std::optional<Engine::Render::Sprite> _opponentAvatarSprite;
    std::string _ownAvatarKey;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
