#pragma once

namespace QuorvexGames::Ramfold::Signals {

// Clicks on shop items are blocked (true) or allowed again (false).
class ShopBlockSignal {
public:
    explicit ShopBlockSignal(bool isBlocked) : _isBlocked(isBlocked) {}

    bool IsBlocked() const { return _isBlocked; }

private:
    bool _isBlocked;
};

}  // namespace QuorvexGames::Ramfold::Signals
