#include "engine/Sdk/LiveOps/LiveOpsBackend.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <system_error>

#include "engine/Log/Log.h"
#include "engine/Sdk/LiveOps/LiveOpsFiles.h"
#include "engine/Storage/Storage.h"

namespace Engine::Sdk::LiveOps {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* TAG = "[LiveOpsBackend] ";

bool SameNonEmpty(const std::string& a, const std::string& b) { return !a.empty() && a == b; }

json IdsToJson(const PlayerIds& ids) {
    return {{"player_id", ids.PlayerId},   {"native_id", ids.NativeId}, {"facebook_id", ids.FacebookId},
            {"google_id", ids.GoogleId},   {"apple_id", ids.AppleId},
            {"extra_ids", json::array({ids.ExtraIds[0], ids.ExtraIds[1], ids.ExtraIds[2]})}};
}

// Throws on a malformed entry; the caller sets the whole file aside.
PlayerIds IdsFromJson(const json& j) {
    PlayerIds ids;
    ids.PlayerId = j.at("player_id").get<std::string>();
    ids.NativeId = j.value("native_id", std::string());
    ids.FacebookId = j.value("facebook_id", std::string());
    ids.GoogleId = j.value("google_id", std::string());
    ids.AppleId = j.value("apple_id", std::string());
    if (const auto extra = j.find("extra_ids"); extra != j.end()) {
        for (std::size_t i = 0; i < ids.ExtraIds.size() && i < extra->size(); ++i) {
            ids.ExtraIds[i] = extra->at(i).get<std::string>();
        }
    }
    return ids;
}

bool IsPlayersDocument(const json& doc) {
    if (!doc.is_object() || !doc.contains("players") || !doc["players"].is_array()) return false;
    for (const auto& p : doc["players"]) {
        if (!p.is_object()) return false;
        try {
            if (IdsFromJson(p).PlayerId.empty()) return false;
        } catch (const json::exception&) {
            return false;
        }
        if (p.contains("state") && !p["state"].is_object()) return false;
        if (p.contains("is_tester") && !p["is_tester"].is_boolean()) return false;
    }
    return true;
}

bool IsConfigurationsDocument(const json& doc) {
    if (!doc.is_object() || !doc.contains("configurations") || !doc["configurations"].is_array()) return false;
    std::string reason;
    return std::all_of(doc["configurations"].begin(), doc["configurations"].end(),
                       [&](const json& c) { return ParseConfigurationSetting(c, reason).has_value(); });
}

// Every non-empty line of the event log, each a JSON object; nullopt when one is not.
std::optional<std::vector<json>> ParseEventLines(const std::string& text) {
    std::vector<json> events;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        auto event = json::parse(line, nullptr, false);
        if (event.is_discarded() || !event.is_object()) return std::nullopt;
        events.push_back(std::move(event));
    }
    return events;
}
}  // namespace

LiveOpsBackend::LiveOpsBackend(fs::path folder, BackendSettings settings)
    : _folder(std::move(folder)), _settings(std::move(settings)), _idRandom(std::random_device{}()) {
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec) Log::Error(std::string(TAG) + "cannot create " + _folder.string() + ": " + ec.message());
    LoadPlayers();
    LoadEvents();
    LoadConfigurations();
}

bool LiveOpsBackend::AcceptsCredentials(const GameSecrets& secrets) const {
    // An unset side never matches, so a missing settings file cannot open the back end.
    return !_settings.GameId.empty() && !_settings.GameToken.empty() && secrets.GameId == _settings.GameId &&
           secrets.GameToken == _settings.GameToken;
}

void LiveOpsBackend::LoadPlayers() {
    const auto doc = Files::ReadJsonOrSetAside(_folder / PLAYERS_FILE, &IsPlayersDocument);
    if (!doc) return;
    for (const auto& p : (*doc)["players"]) {
        Player player;
        player.Info.Ids = IdsFromJson(p);
        player.Info.IsTester = p.value("is_tester", false);
        if (p.contains("state")) player.State = p["state"];
        _players.push_back(std::move(player));
    }
}

void LiveOpsBackend::LoadEvents() {
    const fs::path path = _folder / EVENTS_FILE;
    const auto text = Files::Read(path);
    if (!text) return;
    if (!ParseEventLines(*text)) {
        Log::Error(std::string(TAG) + path.string() + " does not parse; starting a new event log");
        Files::SetAside(path);
        return;
    }
    // The next append starts a line of its own.
    _eventsFileLacksNewline = !text->empty() && text->back() != '\n';
}

void LiveOpsBackend::LoadConfigurations() {
    if (const auto doc = Files::ReadJsonOrSetAside(_folder / CONFIGURATIONS_FILE, &IsConfigurationsDocument)) {
        std::string reason;
        for (const auto& c : (*doc)["configurations"]) _configurations.push_back(*ParseConfigurationSetting(c, reason));
    }
    auto merged = _configurations;
    for (auto& seed : LoadConfigurationSeed(_settings.SeedFolder)) {
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const ConfigurationSetting& c) {
            return c.Key == seed.Key && c.Version == seed.Version;
        });
        if (same != merged.end()) {
            *same = std::move(seed);
        } else {
            merged.push_back(std::move(seed));
        }
    }
    std::string error;
    if (!SaveConfigurations(merged, error)) Log::Error(std::string(TAG) + error);
    // Served even when it could not be stored: the seed is still on disk for the next start.
    _configurations = std::move(merged);
}

bool LiveOpsBackend::SavePlayers(const std::vector<Player>& players, std::string& error) const {
    json list = json::array();
    for (const auto& p : players) {
        json entry = IdsToJson(p.Info.Ids);
        entry["is_tester"] = p.Info.IsTester;
        entry["state"] = p.State;
        list.push_back(std::move(entry));
    }
    return Files::WriteAtomically(_folder / PLAYERS_FILE, json{{"players", list}}.dump(2, ' ', false, json::error_handler_t::replace), error);
}

bool LiveOpsBackend::SaveConfigurations(const std::vector<ConfigurationSetting>& configurations,
                                        std::string& error) const {
    json list = json::array();
    for (const auto& c : configurations) list.push_back(ToJson(c));
    return Files::WriteAtomically(_folder / CONFIGURATIONS_FILE, json{{"configurations", list}}.dump(2, ' ', false, json::error_handler_t::replace), error);
}

const LiveOpsBackend::Player* LiveOpsBackend::Find(const std::string& playerId) const {
    if (playerId.empty()) return nullptr;
    const auto it = std::find_if(_players.begin(), _players.end(),
                                 [&](const Player& p) { return p.Info.Ids.PlayerId == playerId; });
    return it == _players.end() ? nullptr : &*it;
}

bool LiveOpsBackend::HasPlayer(const std::string& playerId) const { return Find(playerId) != nullptr; }

std::vector<Account> LiveOpsBackend::FindRelatedAccounts(const PlayerIds& ids) const {
    std::vector<Account> related;
    for (const auto& p : _players) {
        const auto& own = p.Info.Ids;
        bool match = SameNonEmpty(ids.PlayerId, own.PlayerId) || SameNonEmpty(ids.NativeId, own.NativeId) ||
                     SameNonEmpty(ids.FacebookId, own.FacebookId) || SameNonEmpty(ids.GoogleId, own.GoogleId) ||
                     SameNonEmpty(ids.AppleId, own.AppleId);
        for (std::size_t i = 0; i < ids.ExtraIds.size(); ++i) match = match || SameNonEmpty(ids.ExtraIds[i], own.ExtraIds[i]);
        if (match) related.push_back(p.Info);
    }
    return related;
}

std::string LiveOpsBackend::NewPlayerId() {
    for (;;) {
        const std::uint64_t a = _idRandom();
        const std::uint64_t b = _idRandom();
        char text[37];
        std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32U),
                      static_cast<unsigned>((a >> 16U) & 0xFFFFU), static_cast<unsigned>(a & 0xFFFU),
                      static_cast<unsigned>(0x8000U | ((b >> 48U) & 0x3FFFU)),
                      static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
        if (!HasPlayer(text)) return text;
    }
}

std::optional<std::string> LiveOpsBackend::CreatePlayer(const PlayerIds& ids, bool isTester, std::string& error) {
    Player player;
    player.Info.Ids = ids;
    player.Info.Ids.PlayerId = NewPlayerId();
    player.Info.IsTester = isTester;
    auto players = _players;
    players.push_back(player);
    if (!SavePlayers(players, error)) return std::nullopt;
    _players = std::move(players);
    return player.Info.Ids.PlayerId;
}

bool LiveOpsBackend::DeletePlayer(const std::string& playerId, std::string& error) {
    if (Find(playerId) == nullptr) {
        error = "unknown player";
        return false;
    }
    auto players = _players;
    std::erase_if(players, [&](const Player& p) { return p.Info.Ids.PlayerId == playerId; });
    if (!SavePlayers(players, error)) return false;
    _players = std::move(players);
    return true;
}

std::optional<json> LiveOpsBackend::PlayerState(const std::string& playerId) const {
    const Player* player = Find(playerId);
    if (player == nullptr) return std::nullopt;
    json state = player->State;
    state["player_id"] = player->Info.Ids.PlayerId;
    state["is_tester"] = player->Info.IsTester;
    return state;
}

bool LiveOpsBackend::StorePlayerState(const std::string& playerId, const json& state, std::string& error) {
    if (Find(playerId) == nullptr) {
        error = "unknown player";
        return false;
    }
    if (!state.is_object()) {
        error = "the player state is not a JSON object";
        return false;
    }
    auto players = _players;
    for (auto& p : players) {
        if (p.Info.Ids.PlayerId != playerId) continue;
        p.State = state;
        // The back end's own members come from the account, not from the client's copy.
        p.State.erase("player_id");
        p.State.erase("is_tester");
    }
    if (!SavePlayers(players, error)) return false;
    _players = std::move(players);
    return true;
}

bool LiveOpsBackend::RecordEvent(const json& event, std::string& error) {
    // Text that is not valid UTF-8 is replaced rather than thrown out of the frame.
    std::string line = event.dump(-1, ' ', false, json::error_handler_t::replace);
    line += '\n';
    // Appended, not rewritten: the cost of an event stays flat over a profile's life.
    const std::string written = _eventsFileLacksNewline ? "\n" + line : line;
    std::error_code ec;
    fs::create_directories(_folder, ec);
    const auto result = Storage::AppendToFile(_folder / EVENTS_FILE, written);
    if (!result) {
        error = result.error;
        return false;
    }
    _eventsFileLacksNewline = false;
    return true;
}

std::vector<json> LiveOpsBackend::Events() const {
    const auto text = Files::Read(_folder / EVENTS_FILE);
    if (!text) return {};
    return ParseEventLines(*text).value_or(std::vector<json>{});
}

std::vector<ConfigurationSetting> LiveOpsBackend::Download(const std::vector<DownloadRequest>& requests) const {
    std::vector<ConfigurationSetting> settings;
    for (const auto& request : requests) {
        const auto it = std::find_if(_configurations.begin(), _configurations.end(), [&](const ConfigurationSetting& c) {
            return c.Key == request.Key && c.Version == request.Version;
        });
        if (it != _configurations.end()) settings.push_back(*it);
    }
    return settings;
}

bool LiveOpsBackend::SetConfiguration(ConfigurationSetting setting, std::string& error) {
    auto configurations = _configurations;
    const auto same = std::find_if(configurations.begin(), configurations.end(), [&](const ConfigurationSetting& c) {
        return c.Key == setting.Key && c.Version == setting.Version;
    });
    if (same != configurations.end()) {
        *same = std::move(setting);
    } else {
        configurations.push_back(std::move(setting));
    }
    if (!SaveConfigurations(configurations, error)) return false;
    _configurations = std::move(configurations);
    return true;
}

}  // namespace Engine::Sdk::LiveOps
