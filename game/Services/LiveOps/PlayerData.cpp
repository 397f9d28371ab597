#include "game/Services/LiveOps/PlayerData.h"

#include <limits>
#include <string_view>

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::LiveOps {
using nlohmann::json;

namespace {

void ReportBad(std::string_view name, std::string_view expected) {
    DebugManager::WriteError("[PlayerData] : \"" + std::string(name) + "\" is not " + std::string(expected) +
                             "; the default is kept.");
}

template <typename Int>
void ReadInt(const json& j, const char* name, Int& field) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (it->is_number_integer()) {
        // Unsigned values above the signed range read as out of range, not as negatives.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
            ReportBad(name, "a whole number in range");
            return;
        }
        const auto value = it->get<std::int64_t>();
        if (value >= std::numeric_limits<Int>::min() && value <= std::numeric_limits<Int>::max()) {
            field = static_cast<Int>(value);
            return;
        }
    }
    ReportBad(name, "a whole number in range");
}

void ReadBool(const json& j, const char* name, bool& field) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (it->is_boolean()) {
        field = it->get<bool>();
    } else {
        ReportBad(name, "true or false");
    }
}

void ReadText(const json& j, const char* name, std::string& field) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (it->is_string()) {
        field = it->get<std::string>();
    } else {
        ReportBad(name, "a text");
    }
}

// The part's object, or none when it is missing, null or not an object (logged).
const json* PartOf(const json& j, const char* name) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return nullptr;
    if (!it->is_object()) {
        ReportBad(name, "an object");
        return nullptr;
    }
    return &*it;
}

template <typename Item, typename ReadItem>
std::optional<std::vector<Item>> ReadList(const json& j, const char* name, ReadItem readItem) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_array()) {
        ReportBad(name, "a list");
        return std::nullopt;
    }
    std::vector<Item> items;
    for (const auto& entry : *it) {
        if (!entry.is_object()) {
            ReportBad(name, "a list of objects");
            continue;
        }
        items.push_back(readItem(entry));
    }
    return items;
}

IPlayerData::BoosterSlot ReadSlot(const json& j) {
    IPlayerData::BoosterSlot slot;
    ReadInt(j, "Id", slot.Id);
    ReadBool(j, "IsOpen", slot.IsOpen);
    return slot;
}

IPlayerData::BoosterItem ReadItem(const json& j) {
    IPlayerData::BoosterItem item;
    ReadInt(j, "BoosterID", item.BoosterID);
    ReadInt(j, "Amount", item.Amount);
    return item;
}

template <typename Part, typename Fill>
std::shared_ptr<Part> ReadPart(const json& j, const char* name, Fill fill) {
    const json* part = PartOf(j, name);
    if (part == nullptr) return nullptr;
    auto result = std::make_shared<Part>();
    fill(*part, *result);
    return result;
}

template <typename Part, typename Write>
json WritePart(const std::shared_ptr<Part>& part, Write write) {
    if (!part) return nullptr;
    json j = json::object();
    write(*part, j);
    return j;
}

json SlotsToJson(const std::vector<IPlayerData::BoosterSlot>& slots) {
    json list = json::array();
    for (const auto& s : slots) list.push_back({{"Id", s.Id}, {"IsOpen", s.IsOpen}});
    return list;
}

json ItemsToJson(const std::optional<std::vector<IPlayerData::BoosterItem>>& items) {
    if (!items) return nullptr;
    json list = json::array();
    for (const auto& i : *items) list.push_back({{"BoosterID", i.BoosterID}, {"Amount", i.Amount}});
    return list;
}

}  // namespace

const std::vector<IPlayerData::BoosterItem>& PlayerData::InventoryData::GetBoostersInventories() const {
    static const std::vector<BoosterItem> NONE;
    return BoostersInventories ? *BoostersInventories : NONE;
}

std::shared_ptr<PlayerData> PlayerData::FromJson(const json& j) {
    auto data = std::make_shared<PlayerData>();
    if (!j.is_object()) {
        DebugManager::WriteError("[PlayerData] : the received player state is not an object; reading it as empty.");
        return data;
    }
    data->ReadSdkMembers(j);
    ReadText(j, "name", data->Name);
    data->Flock = ReadPart<FlockData>(j, "flock", [](const json& p, FlockData& f) {
        ReadInt(p, "sheep_bought", f.SheepBought);
        ReadBool(p, "is_flock_full", f.IsFlockFull);
        ReadInt(p, "sheep_gained_energy", f.SheepGainedEnergy);
        ReadInt(p, "max_size", f.MaxSize);
        ReadInt(p, "amount", f.Amount);
        ReadInt(p, "lifetime_sheep", f.LifetimeSheep);
    });
    data->Inventory = ReadPart<InventoryData>(j, "inventory", [](const json& p, InventoryData& i) {
        ReadInt(p, "coins", i.Coins);
        ReadInt(p, "coins_limit", i.CoinsLimit);
        i.BoostersInventories = ReadList<BoosterItem>(p, "booster_inventory", ReadItem);
    });
    data->Progression = ReadPart<ProgressionData>(j, "progression", [](const json& p, ProgressionData& g) {
        ReadInt(p, "level", g.Level);
        ReadInt(p, "level_stars", g.TotalStars);
        ReadInt(p, "bar_stars", g.LevelStars);
    });
    ReadInt(j, "lifetime_games_played", data->LifetimeGamesPlayed);
    ReadInt(j, "unlocked_booster_slots", data->UnlockedBoosterSlots);
    ReadInt(j, "segment_number", data->SegmentNumber);
    data->Statistic = ReadPart<StatisticData>(j, "statistic", [](const json& p, StatisticData& s) {
        ReadInt(p, "total_played_games", s.TotalPlayedGames);
        ReadInt(p, "win_games", s.WinGames);
    });
    data->Boosters = ReadPart<BoosterData>(j, "boosters", [](const json& p, BoosterData& b) {
        // A part without its slot list reads as having no slots.
        b.BoosterSlots = ReadList<BoosterSlot>(p, "booster_slots", ReadSlot).value_or(std::vector<BoosterSlot>{});
    });
    data->Tutorial = ReadPart<TutorialData>(j, "tutorial", [](const json& p, TutorialData& t) {
        ReadInt(p, "step_id", t.StepId);
    });
    return data;
}

json PlayerData::ToJson() const {
    json j = json::object();
    WriteSdkMembers(j);
    j["name"] = Name;
    j["flock"] = WritePart(Flock, [](const FlockData& f, json& p) {
        p["sheep_bought"] = f.SheepBought;
        p["is_flock_full"] = f.IsFlockFull;
        p["sheep_gained_energy"] = f.SheepGainedEnergy;
        p["max_size"] = f.MaxSize;
        p["amount"] = f.Amount;
        p["lifetime_sheep"] = f.LifetimeSheep;
    });
    j["inventory"] = WritePart(Inventory, [](const InventoryData& i, json& p) {
        p["coins"] = i.Coins;
        p["coins_limit"] = i.CoinsLimit;
        p["booster_inventory"] = ItemsToJson(i.BoostersInventories);
    });
    j["progression"] = WritePart(Progression, [](const ProgressionData& g, json& p) {
        p["level"] = g.Level;
        p["level_stars"] = g.TotalStars;
        p["bar_stars"] = g.LevelStars;
    });
    j["lifetime_games_played"] = LifetimeGamesPlayed;
    j["unlocked_booster_slots"] = UnlockedBoosterSlots;
    j["segment_number"] = SegmentNumber;
    j["statistic"] = WritePart(Statistic, [](const StatisticData& s, json& p) {
        p["total_played_games"] = s.TotalPlayedGames;
        p["win_games"] = s.WinGames;
    });
    j["boosters"] = WritePart(Boosters, [](const BoosterData& b, json& p) { p["booster_slots"] = SlotsToJson(b.BoosterSlots); });
    j["tutorial"] = WritePart(Tutorial, [](const TutorialData& t, json& p) { p["step_id"] = t.StepId; });
    return j;
}

void PlayerData::Init(bool isTester) {
    IsTester = isTester;
    if (!Flock) Flock = std::make_shared<FlockData>();
    if (!Inventory) Inventory = std::make_shared<InventoryData>();
    if (!Inventory->BoostersInventories) Inventory->BoostersInventories.emplace();
    if (!Progression) Progression = std::make_shared<ProgressionData>();
    if (!Statistic) Statistic = std::make_shared<StatisticData>();
    if (!Boosters) Boosters = std::make_shared<BoosterData>();
    if (!Tutorial) Tutorial = std::make_shared<TutorialData>();
}

}  // namespace QuorvexGames::Ramfold::Services::LiveOps
