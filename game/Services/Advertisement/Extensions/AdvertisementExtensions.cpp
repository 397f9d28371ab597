/*
 * Picks identifiers out of an ad platform entry and returns them as references into it, so the
 * entry must outlive whatever uses the result.
 */
#include "game/Services/Advertisement/Extensions/AdvertisementExtensions.h"

namespace QuorvexGames::Ramfold::Services::Advertisement {

const std::string& AdvertisementExtensions::GetGameId(const Entry& entry) { return entry.AndroidGameId; }

const std::string& AdvertisementExtensions::GetAdPlatformId(const Entry& entry) {
#if defined(__APPLE__) && defined(TARGET_OS_IOS) && TARGET_OS_IOS
    return entry.IosUnitId;
#else
    return entry.AndroidUnitId;
#endif
}

}  // namespace QuorvexGames::Ramfold::Services::Advertisement
