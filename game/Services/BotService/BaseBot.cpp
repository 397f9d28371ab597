/*
 * Turns the configured think-time ranges of one bot strength into random delays. The constructor
 * copies the regular and the boosted list out of the config, puts reversed ranges in order and
 * keeps both, or neither if one is missing or empty. GetMoveDelay picks a list,
 * GetWeightedRandomDelay draws a range by weight and then a whole second inside it, and the result
 * is scaled to milliseconds. Both draws advance the same generator, so a fixed seed gives the same
 * delays only for the same sequence of calls.
 */
#include "game/Services/BotService/BaseBot.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <string_view>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/BotService/CoordinatesText.h"
#include "game/Services/Configs/Interfaces/MoveType.h"

namespace QuorvexGames::Ramfold::Services::BotService {

using Configs::Complexity;
using Configs::MoveType;
using Configs::TimeRangeWeight;

namespace {

// The first device value fills the upper 32 bits and the second the lower 32. The clock ticks are
// mixed in because std::random_device may be deterministic on some platforms.
std::uint64_t FreshSeed() {
    std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32U) ^ static_cast<std::uint64_t>(device()) ^ ticks;
}

template <typename T>
std::string_view NameOf(T value) {
    for (const auto& entry : CoreUtilities::EnumNames<T>::Values) {
        if (entry.Value == value) return entry.Name;
    }
    return "?";
}

std::string KeyText(Complexity complexity, MoveType moveType) {
    return "(" + std::string(NameOf(complexity)) + ", " + std::string(NameOf(moveType)) + ")";
}

}  // namespace

BaseBot::BaseBot(Configs::Complexity complexity, GamePlay::Data::FieldDataPtr fieldData,
                 std::shared_ptr<const Configs::IBotEvaluationConfig> config, std::optional<std::uint64_t> randomSeed)
    : _fieldData(std::move(fieldData)), _random(randomSeed ? *randomSeed : FreshSeed()) {
    if (!_fieldData) {
        DebugManager::WriteError("[BaseBot] Field is not set.");
        _fieldData = std::make_shared<GamePlay::Data::FieldData>();
    }
    if (!config) {
        DebugManager::WriteError("[BaseBot] Config is not set.");
        return;
    }
    // Returns a copy, so sanitising never touches the shared config. A missing key is logged by
    // name and gives an empty list.
    auto fetch = [&](MoveType moveType) {
        std::vector<TimeRangeWeight> ranges;
        const auto found = config->BotEvaluations().find({complexity, moveType});
        if (found == config->BotEvaluations().end()) {
            DebugManager::WriteError("[BaseBot] Key " + KeyText(complexity, moveType) + " not found in config.");
        } else {
            ranges.assign(found->second.begin(), found->second.end());
        }
        return ranges;
    };
    std::vector<TimeRangeWeight> regular = fetch(MoveType::regular);
    std::vector<TimeRangeWeight> boosted = fetch(MoveType::boosted);
    // One missing list discards both: with regular ranges present and boosted ones absent, regular
    // moves also get a delay of 0.
    if (regular.empty() || boosted.empty()) {
        DebugManager::WriteError("[BaseBot] Time ranges is not set.");
        return;
    }
    SanitiseRanges(regular, KeyText(complexity, MoveType::regular));
    SanitiseRanges(boosted, KeyText(complexity, MoveType::boosted));
    _nonBoostedTimeRanges = std::move(regular);
    _boostedTimeRanges = std::move(boosted);
}

// Reversed ends and weights that sum to 0 or less are configuration errors; they are reported once
// here and never reach a draw.
void BaseBot::SanitiseRanges(std::vector<TimeRangeWeight>& timeRanges, const std::string& key) {
    // Only the order of Min and Max is repaired. The weights are summed for the report and stay as
    // configured.
    long long total = 0;
    for (TimeRangeWeight& range : timeRanges) {
        total += range.Weight;
        if (range.Min > range.Max) {
            DebugManager::WriteError("[BaseBot] Time range " + std::to_string(range.Min) + "-" +
                                     std::to_string(range.Max) + " of " + key + " has Min above Max, using " +
                                     std::to_string(range.Max) + "-" + std::to_string(range.Min) + ".");
            // Swapped after the message is built, so the log shows both orders: 9-4 is reported
            // and then stored as 4-9.
            std::swap(range.Min, range.Max);
        }
    }
    if (total <= 0) {
        DebugManager::WriteError("[BaseBot] Time range weights of " + key + " sum to " + std::to_string(total) +
                                 ", using the first range with a positive weight, else the last.");
    }
}

int BaseBot::GetMoveDelay(bool isBoosted) {
    const long long milliseconds =
        GetWeightedRandomDelay(isBoosted ? _boostedTimeRanges : _nonBoostedTimeRanges) * 1000LL;
    // Keeps the result within int. Negative seconds become 0, and 2,147,484 seconds, just past the
    // int limit in milliseconds, become the largest int.
    return static_cast<int>(std::clamp<long long>(milliseconds, 0, std::numeric_limits<int>::max()));
}

int BaseBot::GetWeightedRandomDelay(const std::vector<TimeRangeWeight>& timeRanges) {
    if (timeRanges.empty()) {
        DebugManager::WriteError("[BaseBot] Time range weighted delay not calculated.");
        return 0;
    }
    // Summed in 64 bits: weights near the int limit must not wrap.
    long long total = 0;
    for (const TimeRangeWeight& range : timeRanges) total += range.Weight;

    // Without a positive total the draw is 0: the first range with a positive
    // weight, else the last range.
    long long draw = 0;
    if (total > std::numeric_limits<int>::max()) {
        draw = static_cast<long long>(_random.NextU64() % static_cast<unsigned long long>(total));
    } else if (total > 0) {
        draw = _random.Range(0, static_cast<int>(total));
    }
    // Stays in place when no range takes the draw, for example when all weights are 0.
    const TimeRangeWeight* chosen = &timeRanges.back();
    // Each range takes as many draw values as its weight. With weights 1 and 3 the draw is 0 to 3:
    // 0 picks the first range, while 2 fails 2 < 1, drops to 1 and picks the second.
    for (const TimeRangeWeight& range : timeRanges) {
        if (draw < range.Weight) {
            chosen = &range;
            break;
        }
        draw -= range.Weight;
    }
    // Max is inclusive; the bound is widened without overflowing.
    const long long upper = std::min<long long>(chosen->Max + 1LL, std::numeric_limits<int>::max());
    return _random.Range(chosen->Min, static_cast<int>(upper));
}

std::string BaseBot::PrintCoordinates(const GamePlay::Data::TileDataPtr& tileData) {
    if (!tileData) return "";
    return CoordinatesText(tileData->Coordinates);
}

// Null tiles add nothing, and no separator is put between the texts here.
std::string BaseBot::PrintTileCoordinates(const GamePlay::Data::TileList& tiles) {
    std::string text;
    for (const GamePlay::Data::TileDataPtr& tile : tiles) text += PrintCoordinates(tile);
    return text;
}

}  // namespace QuorvexGames::Ramfold::Services::BotService
