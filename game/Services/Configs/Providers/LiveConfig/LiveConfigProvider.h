/*
 * Maps interface types to functions that create, fill and wrap an adapter. Register adds such a
 * function for one interface and adapter pair, and TryGet looks it up and runs it. Adapters are
 * not cached, so two requests for one interface give two separate objects.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "game/Services/Configs/Providers/IConfigurationProvider.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"
#include "game/Services/LiveOps/ILiveOpsService.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Answers the live interfaces with a new adapter per request, filled from the
// records the live-ops client holds at that moment.
class LiveConfigProvider : public IConfigurationProvider {
public:
    explicit LiveConfigProvider(std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService);

    // Ready at once. A failing AcquireData fails the task.
    Engine::Tasks::Task<ConfigAnswer> TryGet(std::type_index type, int level) override;

    bool Handles(std::type_index type) const { return _handledConfigs.contains(type); }
    std::size_t HandledCount() const { return _handledConfigs.size(); }

private:
    using Builder = std::function<ConfigAnswer(const LiveOps::ILiveOpsService&, int)>;

    // The constraints reject at compile time an adapter that does not implement the interface it
    // is registered for or lacks AcquireData.
    template <class TInterface, class TAdapter>
        requires std::derived_from<TAdapter, TInterface> && std::derived_from<TAdapter, ILiveConfig>
    void Register() {
        // Keyed by the interface, not the adapter: a request must ask for IShopContent, as Shop is
        // not a key.
        _handledConfigs[std::type_index(typeid(TInterface))] = [](const LiveOps::ILiveOpsService& service, int level) {
            auto adapter = std::make_shared<TAdapter>();
            adapter->AcquireData(service, level);
            ConfigAnswer answer;
            answer.Found = true;
            // Read after AcquireData, because that call is what determines whether anything was
            // missing.
            answer.Gap = adapter->MissingData();
            // Converted to the interface first: adapters have two bases, so the interface part may
            // sit at a different address from the adapter. The cast shares ownership and keeps the
            // whole adapter alive.
            answer.Value = std::static_pointer_cast<TInterface>(adapter);
            return answer;
        };
    }

    std::shared_ptr<LiveOps::ILiveOpsService> _liveOpsService;
    std::unordered_map<std::type_index, Builder> _handledConfigs;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
