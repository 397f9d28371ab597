/*
 * Keeps the process-wide count of main-menu blockers: building a signal moves it by one,
 * SetBlockIndex overwrites it, and neither lets it fall below zero.
 */
#include "game/Signals/MainMenuBlockSignal.h"

#include <string>

#include "engine/Loop/FrameLoop.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Signals {

MainMenuBlockSignal::MainMenuBlockSignal(bool isBlocked) {
    Engine::Loop::AssertMainThread("MainMenuBlockSignal");
    if (isBlocked) {
        ++_blockIndex;
    } else if (_blockIndex >= 1) {
        // At 0 a release changes nothing, so a surplus one can't cancel a later block.
        --_blockIndex;
    }
}

void MainMenuBlockSignal::SetBlockIndex(int value) {
    Engine::Loop::AssertMainThread("MainMenuBlockSignal");
    if (value < 0) {
        DebugManager::WriteError("[MainMenuBlockSignal] : BlockIndex " + std::to_string(value) +
                                 " is negative, 0 used.");
        value = 0;
    }
    _blockIndex = value;
}

}  // namespace QuorvexGames::Ramfold::Signals
