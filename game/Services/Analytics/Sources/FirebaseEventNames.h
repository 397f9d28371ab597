/*
 * Holds the event names that the Firebase source sends, as compile-time strings that need no
 * object. Code refers to the constant while the receiving side sees the text, so a constant can be
 * renamed freely but a changed text starts a new event.
 */
#pragma once

namespace QuorvexGames::Ramfold::Services::Analytics {

// Event names as the analytics pipeline reads them; kept exactly, repeated values included.
struct FirebaseEventNames {
    // The constant and its text differ here, as in the next two lines; search the received data
    // for the text.
    static constexpr const char* MainMenuEntered = "LobbyShown";
    static constexpr const char* ProgressBarClicked = "ProgressClicked";
    static constexpr const char* SheepInFlockAmountChanged = "SheepAmountChanged";
    static constexpr const char* PlayButtonClicked = "PlayButtonClicked";
    static constexpr const char* ContentUnlockPopupShown = "ContentUnlockPopupShown";
    static constexpr const char* SettingsToggled = "SettingsToggled";
    static constexpr const char* AdWatchInitiated = "AdWatchInitiated";
    static constexpr const char* NotEnoughSheepPopupShown = "NotEnoughSheepPopupShown";
    static constexpr const char* NotEnoughSheepPopupAction = "NotEnoughSheepPopupAction";
    static constexpr const char* CoinBalanceClicked = "CoinBalanceClicked";
    static constexpr const char* TopBarInteraction = "TopBarInteraction";
    // The text has a lower-case "u" in "Popup", unlike the constant.
    static constexpr const char* SettingsPopUpShown = "SettingsPopupShown";
    static constexpr const char* ShuffleClicked = "ShuffleClicked";
    static constexpr const char* BackButtonClicked = "BackButtonClicked";
    static constexpr const char* BoosterSlotLimitReached = "BoosterSlotLimitReached";
    static constexpr const char* NotEnoughCoinsForBooster = "NotEnoughCoinsForBooster";
    static constexpr const char* PreGameScreenShown = "PreGameScreenShown";
    // From here to "no_connection_closed" the texts are lower case; the last two are in mixed case
    // again. Case is part of a name, so do not even them out.
    static constexpr const char* Impression = "impression";
    static constexpr const char* Click = "click";
    static constexpr const char* BalanceChanged = "balance_change";
    static constexpr const char* AdInitiated = "ad_initiated";
    static constexpr const char* AdCompleted = "ad_completed";
    // Sent by both InGameCurrencyPurchase and BoosterInGameCurrencyPurchase, with different
    // parameters.
    static constexpr const char* InGameCurrencyPurchase = "purchase_ig";
    static constexpr const char* PurchaseAttempt = "purchase_attempt";
    // Shared in the same way by RealMoneyPurchase and BoosterRealMoneyPurchase.
    static constexpr const char* RealMoneyPurchase = "purchase_rm";
    static constexpr const char* GameEnded = "endgame";
    static constexpr const char* TutorialStepStarted = "tutorial_step_started";
    // Sent by TutorialStepEnded; the text says "completed" where the constant says "Finished".
    static constexpr const char* TutorialStepFinished = "tutorial_step_completed";
    static constexpr const char* TutorialCompleted = "full_tutorial_completed";
    static constexpr const char* NoConnectionClosed = "no_connection_closed";
    static constexpr const char* BoosterRemovedFromSlot = "BoosterRemovedFromSlot";
    static constexpr const char* BoosterSelected = "BoosterSelected";
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
