/*
 * Stores two ids and offers no working ad operation: starting completes without contacting a
 * network, and the load, show and readiness calls defined here throw NotImplementedError.
 */
#include "game/Services/Advertisement/Platfoms/SecondaryAdvertisementPlatform.h"

#include <utility>

#include "game/GamePlay/GameFlowProvider/NotImplementedError.h"

namespace QuorvexGames::Ramfold::Services::Advertisement {

using NotImplementedError = GamePlay::GameFlow::NotImplementedError;

SecondaryAdvertisementPlatform::SecondaryAdvertisementPlatform(std::string gameId, std::string unitId)
    : _gameId(std::move(gameId)), _unitId(std::move(unitId)) {}

// The task is already complete, so a caller that awaits the start goes on and meets an error only
// at the first operation.
Engine::Tasks::Task<void> SecondaryAdvertisementPlatform::InitializeAsync() { return Engine::Tasks::CompletedTask(); }

void SecondaryAdvertisementPlatform::LoadInterstitial() {
    throw NotImplementedError("SecondaryAdvertisementPlatform::LoadInterstitial");
}
void SecondaryAdvertisementPlatform::ShowInterstitial(std::function<void()>) {
    throw NotImplementedError("SecondaryAdvertisementPlatform::ShowInterstitial");
}
void SecondaryAdvertisementPlatform::LoadRewarded() {
    throw NotImplementedError("SecondaryAdvertisementPlatform::LoadRewarded");
}
// The single parameter makes this an overload, not an override of the three-parameter show.
void SecondaryAdvertisementPlatform::ShowRewarded(std::function<void()>) {
    throw NotImplementedError("SecondaryAdvertisementPlatform::ShowRewarded");
}
void SecondaryAdvertisementPlatform::LoadBanner() {
    throw NotImplementedError("SecondaryAdvertisementPlatform::LoadBanner");
}
void SecondaryAdvertisementPlatform::ShowBanner() {
    throw NotImplementedError("SecondaryAdvertisementPlatform::ShowBanner");
}
// Even the question throws, so it cannot be used to find out whether an ad is ready.
bool SecondaryAdvertisementPlatform::CanShowRewarded() const {
    throw NotImplementedError("SecondaryAdvertisementPlatform::CanShowRewarded");
}

}  // namespace QuorvexGames::Ramfold::Services::Advertisement
