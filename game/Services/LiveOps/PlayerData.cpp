/*
 * Converts the player state between the back end's JSON and PlayerData. FromJson walks the object
 * with a Reader, which checks the type of each member it reads and notes the path of every usable
 * one in _received; a missing or refused member leaves its field as it was. ToJson writes the same
 * keys back, so the two methods must change together. Init then fills the parts that did not
 * arrive, without touching _received, so IsReceived still tells real values from defaults.
 */
#include "game/Services/LiveOps/PlayerData.h"

#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::LiveOps {
using nlohmann::json;

namespace {

// Off while a state read once already is read again.
thread_local bool reportRefusals = true;

// Puts the earlier setting back when the scope ends, by return or exception, so nested reads do
// not disturb each other. The flag is per thread, so silencing one read leaves those on other
// threads logging.
struct ReportScope {
    explicit ReportScope(bool report) : saved(reportRefusals) { reportRefusals = report; }
    ~ReportScope() { reportRefusals = saved; }
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;
    bool saved;
};

void ReportBad(std::string_view path, std::string_view expected) {
    if (!reportRefusals) return;
    DebugManager::WriteError("[PlayerData] : the back end's \"" + std::string(path) + "\" is not " + std::string(expected) +
                             "; it is refused.");
}

// Reads the members of one JSON object, named by their path from the state's root.
class Reader {
public:
    // Keeps a reference to the object, which must outlive the reader. The prefix is empty at the
    // root and otherwise ends in a dot. A null set means that nothing is recorded, as for list
    // entries.
    Reader(const json& object, std::string prefix, std::set<std::string, std::less<>>* received)
        : _object(object), _prefix(std::move(prefix)), _received(received) {}

    std::string Path(const char* name) const { return _prefix + name; }

    // True when the member was there and usable; a bad one is logged.
    template <typename Int>
    bool Int(const char* name, Int& field) const {
        // Missing and null both leave the field untouched and are not logged.
        const auto it = Find(name);
        if (it == _object.end()) return false;
        // Also true for unsigned values, but not for 3.0, which is a float in JSON and is refused.
        if (it->is_number_integer()) {
            // Unsigned values above the signed range read as out of range, not as negatives.
            const bool tooBig = it->is_number_unsigned() &&
                                it->template get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
            // 18446744073709551615 turns into -1 here, which the range test alone would accept for
            // a signed Int; tooBig stops it.
            const auto value = it->template get<std::int64_t>();
            if (!tooBig && value >= std::numeric_limits<Int>::min() && value <= std::numeric_limits<Int>::max()) {
                field = static_cast<Int>(value);
                return Received(name);
            }
        }
        ReportBad(Path(name), "a whole number in range");
        return false;
    }

    bool Bool(const char* name, bool& field) const {
        const auto it = Find(name);
        if (it == _object.end()) return false;
        // Nothing is converted: 0, 1 and "true" are refused, and the field keeps its value.
        if (!it->is_boolean()) {
            ReportBad(Path(name), "true or false");
            return false;
        }
        field = it->get<bool>();
        return Received(name);
    }

    bool Text(const char* name, std::string& field) const {
        const auto it = Find(name);
        if (it == _object.end()) return false;
        if (!it->is_string()) {
            ReportBad(Path(name), "a text");
            return false;
        }
        field = it->get<std::string>();
        return Received(name);
    }

    // The part's object, or none when it is missing, null or not an object (logged).
    const json* Part(const char* name) const {
        const auto it = Find(name);
        if (it == _object.end()) return nullptr;
        if (!it->is_object()) {
            ReportBad(Path(name), "an object");
            return nullptr;
        }
        // The part itself is not recorded as received; its members are, each under its own path.
        return &*it;
    }

    // None when the list is missing or not a list. A list with a bad entry keeps
    // its readable entries but does not count as received: half a list would
    // drop what the player owns.
    template <typename Item, typename ReadItem>
    std::optional<std::vector<Item>> List(const char* name, ReadItem readItem) const {
        const auto it = Find(name);
        if (it == _object.end()) return std::nullopt;
        if (!it->is_array()) {
            ReportBad(Path(name), "a list");
            return std::nullopt;
        }
        std::vector<Item> items;
        bool whole = true;
        // From [{"Id":1,"IsOpen":true}, 7, {"Id":2}] read as slots, the 7 is dropped and two items
        // remain, the second with the IsOpen of a new slot. The list is then not whole.
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& entry = (*it)[i];
            const std::string path = Path(name) + "[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                ReportBad(path, "an object");
                whole = false;
                continue;
            }
            Item item;
            // Int and Bool stay silent about a missing member, so the report below is the one that
            // shows an incomplete entry.
            if (!readItem(Reader(entry, path + ".", nullptr), item)) {
                whole = false;
                ReportBad(path, "a complete entry");
            }
            items.push_back(item);
        }
        // An empty array is whole and counts as received, unlike a missing list: the player then
        // really owns nothing.
        if (whole) Received(name);
        return items;
    }

private:
    // Null counts as missing because ToJson writes null for an absent part or list, which must
    // read back as absent. The object is known to be one: FromJson, Part and List check before
    // they make a Reader.
    json::const_iterator Find(const char* name) const {
        const auto it = _object.find(name);
        return it == _object.end() || it->is_null() ? _object.end() : it;
    }
    // Returns true in every case, so a read can record its member and report success in one
    // statement.
    bool Received(const char* name) const {
        if (_received != nullptr) _received->insert(Path(name));
        return true;
    }

    const json& _object;
    std::string _prefix;
    std::set<std::string, std::less<>>* _received;
};

// Both members are read before the results are joined; a direct && would skip IsOpen whenever Id
// is bad and lose a usable value.
bool ReadSlot(const Reader& r, IPlayerData::BoosterSlot& slot) {
    const bool id = r.Int("Id", slot.Id);
    const bool open = r.Bool("IsOpen", slot.IsOpen);
    return id && open;
}

bool ReadItem(const Reader& r, IPlayerData::BoosterItem& item) {
    const bool id = r.Int("BoosterID", item.BoosterID);
    const bool amount = r.Int("Amount", item.Amount);
    return id && amount;
}

// Null means the part did not arrive; an empty object gives a part with default values. The new
// reader shares the received set, so "amount" inside "flock" is noted as "flock.amount".
template <typename Part, typename Fill>
std::shared_ptr<Part> ReadPart(const Reader& root, const char* name, std::set<std::string, std::less<>>* received,
                               Fill fill) {
    const json* part = root.Part(name);
    if (part == nullptr) return nullptr;
    auto result = std::make_shared<Part>();
    fill(Reader(*part, std::string(name) + ".", received), *result);
    return result;
}

template <typename Part, typename Write>
json WritePart(const std::shared_ptr<Part>& part, Write write) {
    if (!part) return nullptr;
    json j = json::object();
    write(*part, j);
    return j;
}

// Starts from an explicit array, so a player without slots is written as [] and not as null.
json SlotsToJson(const std::vector<IPlayerData::BoosterSlot>& slots) {
    json list = json::array();
    for (const auto& s : slots) list.push_back({{"Id", s.Id}, {"IsOpen", s.IsOpen}});
    return list;
}

// Keeps "no list" (null) apart from "an empty list" ([]), the same difference that List makes when
// reading.
json ItemsToJson(const std::optional<std::vector<IPlayerData::BoosterItem>>& items) {
    if (!items) return nullptr;
    json list = json::array();
    for (const auto& i : *items) list.push_back({{"BoosterID", i.BoosterID}, {"Amount", i.Amount}});
    return list;
}

}  // namespace

// Returns a reference without copying. The static empty list lives as long as the program, while
// the player's own list is valid only until it is replaced or its owner goes.
const std::vector<IPlayerData::BoosterItem>& PlayerData::InventoryData::GetBoostersInventories() const {
    static const std::vector<BoosterItem> NONE;
    return BoostersInventories ? *BoostersInventories : NONE;
}

std::shared_ptr<PlayerData> PlayerData::FromJson(const json& j, bool report) {
    const ReportScope scope(report);
    auto data = std::make_shared<PlayerData>();
    if (!j.is_object()) {
        DebugManager::WriteError("[PlayerData] : the received player state is not an object; reading it as empty.");
        // Nothing has been recorded at this point, so IsReceived answers false for the members
        // read below.
        return data;
    }
    auto* received = &data->_received;
    const Reader root(j, "", received);
    data->ReadSdkMembers(j);
    root.Text("name", data->Name);
    data->Flock = ReadPart<FlockData>(root, "flock", received, [](const Reader& p, FlockData& f) {
        p.Int("sheep_bought", f.SheepBought);
        p.Bool("is_flock_full", f.IsFlockFull);
        p.Int("sheep_gained_energy", f.SheepGainedEnergy);
        p.Int("max_size", f.MaxSize);
        p.Int("amount", f.Amount);
        p.Int("lifetime_sheep", f.LifetimeSheep);
    });
    data->Inventory = ReadPart<InventoryData>(root, "inventory", received, [](const Reader& p, InventoryData& i) {
        p.Int("coins", i.Coins);
        p.Int("coins_limit", i.CoinsLimit);
        // Stays unset when the list did not arrive; the getter then shows an empty list, and Init
        // makes a real one.
        i.BoostersInventories = p.List<BoosterItem>("booster_inventory", ReadItem);
    });
    data->Progression = ReadPart<ProgressionData>(root, "progression", received, [](const Reader& p, ProgressionData& g) {
        p.Int("level", g.Level);
        // The key and field names cross over: "level_stars" fills TotalStars and "bar_stars" fills
        // LevelStars. ToJson has the same crossing, and changing one side alone would swap the two
        // counts on a round trip.
        p.Int("level_stars", g.TotalStars);
        p.Int("bar_stars", g.LevelStars);
    });
    root.Int("lifetime_games_played", data->LifetimeGamesPlayed);
    root.Int("unlocked_booster_slots", data->UnlockedBoosterSlots);
    root.Int("segment_number", data->SegmentNumber);
    data->Statistic = ReadPart<StatisticData>(root, "statistic", received, [](const Reader& p, StatisticData& s) {
        p.Int("total_played_games", s.TotalPlayedGames);
        p.Int("win_games", s.WinGames);
    });
    data->Boosters = ReadPart<BoosterData>(root, "boosters", received, [](const Reader& p, BoosterData& b) {
        // A part without its slot list reads as having no slots.
        b.BoosterSlots = p.List<BoosterSlot>("booster_slots", ReadSlot).value_or(std::vector<BoosterSlot>{});
    });
    data->Tutorial = ReadPart<TutorialData>(root, "tutorial", received, [](const Reader& p, TutorialData& t) {
        p.Int("step_id", t.StepId);
    });
    return data;
}

// Takes the full path, such as "inventory.coins"; a bare part name such as "inventory" is not
// recorded by the reads above.
bool PlayerData::IsReceived(std::string_view member) const { return _received.find(member) != _received.end(); }

// Leaves the paths that both states have received: with "name" and "flock.amount" here and only
// "name" in sent, "name" remains. It adds no path and changes no values.
void PlayerData::KeepReceivedOnlyAsIn(const PlayerData& sent) {
    std::erase_if(_received, [&sent](const std::string& member) { return !sent.IsReceived(member); });
}

// Writes every game member, received or not, so defaults go out like real values; whoever needs
// the difference has to ask IsReceived.
json PlayerData::ToJson() const {
    json j = json::object();
    // Comes first, so if an SDK member shared a key with one below, the game's value would win.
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

// Creates only what is absent, so received parts keep their values and a second call changes
// nothing but IsTester. Afterwards the parts can be used without null checks.
void PlayerData::Init(bool isTester) {
    IsTester = isTester;
    if (!Flock) Flock = std::make_shared<FlockData>();
    if (!Inventory) Inventory = std::make_shared<InventoryData>();
    // Needs the line above, since the inventory itself may have been missing.
    if (!Inventory->BoostersInventories) Inventory->BoostersInventories.emplace();
    if (!Progression) Progression = std::make_shared<ProgressionData>();
    if (!Statistic) Statistic = std::make_shared<StatisticData>();
    if (!Boosters) Boosters = std::make_shared<BoosterData>();
    if (!Tutorial) Tutorial = std::make_shared<TutorialData>();
}

}  // namespace QuorvexGames::Ramfold::Services::LiveOps
