/*
 * Maps reward classes to their saved names and back through one static table. Create searches it
 * by name and calls the stored factory, while FullNameOf searches it by the object's runtime type.
 * Both directions read the same entries, so a name written by one is understood by the other. A
 * class left out of the table can be neither saved nor restored.
 */
#include "game/Services/Rewards/RewardRegistry.h"

#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Services/Rewards/RewardTypes/BoosterSlotReward.h"
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "game/Services/Rewards/RewardTypes/EnergyReward.h"
#include "game/Services/Rewards/RewardTypes/FieldIncreaseReward.h"
#include "game/Services/Rewards/RewardTypes/FlockIncreaseReward.h"
#include "game/Services/Rewards/RewardTypes/StarsReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards {
namespace {

using namespace RewardTypes;
using DataService = std::shared_ptr<User::IUserService>;
using Factory = std::shared_ptr<IReward> (*)(int id, int amount, DataService dataService);

struct Entry {
    std::string fullName;
    std::type_index type;
    Factory create;
};

// Makes the entry of a class built from amount and data service alone. Its factory ignores the id,
// and having no captures it converts to the plain function pointer in Factory.
template <typename T>
Entry Plain(std::string_view className) {
    return {std::string(RewardRegistry::NAMESPACE_PREFIX) + std::string(className), typeid(T),
            [](int, int amount, DataService dataService) -> std::shared_ptr<IReward> {
                return std::make_shared<T>(amount, std::move(dataService));
            }};
}

const std::vector<Entry>& Entries() {
    // Built on first use and then shared, so lookups do not depend on the initialization order of
    // other statics.
    static const std::vector<Entry> entries{
        Plain<CoinsReward>("CoinsReward"),
        Plain<EnergyReward>("EnergyReward"),
        Plain<FlockIncreaseReward>("FlockIncreaseReward"),
        Plain<FieldIncreaseReward>("FieldIncreaseReward"),
        Plain<StarsReward>("StarsReward"),
        Plain<BoosterSlotReward>("BoosterSlotReward"),
        {std::string(RewardRegistry::NAMESPACE_PREFIX) + "BoosterReward", typeid(BoosterReward),
         [](int id, int amount, DataService dataService) -> std::shared_ptr<IReward> {
             return std::make_shared<BoosterReward>(id, amount, std::move(dataService));
         }},
    };
    return entries;
}

}  // namespace

std::shared_ptr<IReward> RewardRegistry::Create(std::string_view fullName, int id, int amount,
                                                std::shared_ptr<User::IUserService> dataService) {
    for (const auto& entry : Entries())
        if (entry.fullName == fullName) return entry.create(id, amount, std::move(dataService));
    return nullptr;
}

std::optional<std::string> RewardRegistry::FullNameOf(const IReward& reward) {
    // The type behind the reference is taken, not IReward, and it has to match an entry exactly.
    const std::type_index type(typeid(reward));
    for (const auto& entry : Entries())
        if (entry.type == type) return entry.fullName;
    return std::nullopt;
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards
