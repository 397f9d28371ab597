#pragma once

namespace QuorvexGames::Ramfold::Signals {

// One more (true) or one less (false) reason to block the main menu. The
// count is process-wide main-thread state, changed when a signal is built.
class MainMenuBlockSignal {
public:
    explicit MainMenuBlockSignal(bool isBlocked);

    // Whatever instance it is asked on: is any blocker active?
    bool IsBlocked() const { return _blockIndex > 0; }

    static int BlockIndex() { return _blockIndex; }
    // A negative count is refused (logged) and 0 used.
    static void SetBlockIndex(int value);

private:
    static inline int _blockIndex = 0;
};

}  // namespace QuorvexGames::Ramfold::Signals
