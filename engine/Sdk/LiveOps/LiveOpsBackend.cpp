/*
 * Keeps players, received events and configurations in one SQLite database and answers the
 * live-ops calls from it. Opening checks the file, applies the schema, imports a JSON players file
 * if one is present, prunes events and merges the configuration seed, in that order. Later
 * database calls pass their SQL to Guarded, which replaces a damaged file and runs the work a
 * second time, so such work must be repeatable. Downloads are answered from a copy in memory that
 * seeding fills and SetConfiguration keeps level with the table. If the database cannot be opened
 * the object still exists, and its database calls fail with the stored reason.
 */
#include "engine/Sdk/LiveOps/LiveOpsBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/Log/Log.h"
#include "engine/Sdk/LiveOps/LiveOpsDatabase.h"
#include "engine/Sdk/LiveOps/LiveOpsFiles.h"
#include "engine/Storage/Storage.h"

namespace Engine::Sdk::LiveOps {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* TAG = "[LiveOpsBackend] ";
// The LL suffix makes the product 64-bit, which matters once it is multiplied by days: 30 days are
// 2,592,000,000 ms, more than a 32-bit int holds.
constexpr std::int64_t MS_PER_DAY = 24LL * 60 * 60 * 1000;

// Runs at each open, so every statement must do nothing when its object is already there. The seq
// and id columns use AUTOINCREMENT, so a deleted row's number is not given out again; ordering by
// age and pruning by id both lean on that. The state, event and records columns hold JSON as text.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS players (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL UNIQUE,
    native_id TEXT NOT NULL,
    facebook_id TEXT NOT NULL,
    google_id TEXT NOT NULL,
    apple_id TEXT NOT NULL,
    extra_id_1 TEXT NOT NULL,
    extra_id_2 TEXT NOT NULL,
    extra_id_3 TEXT NOT NULL,
    is_tester INTEGER NOT NULL,
    state TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    received_at INTEGER NOT NULL,
    event TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS events_by_time ON events (received_at);
CREATE TABLE IF NOT EXISTS configurations (
    key TEXT NOT NULL,
    version INTEGER NOT NULL,
    configuration_name TEXT NOT NULL,
    records TEXT NOT NULL,
    PRIMARY KEY (key, version)
);
)sql";

// The columns every statement here relies on, per table.
struct TableColumns {
    const char* Table;
    std::vector<const char*> Columns;
};
// CheckDatabase compares an existing file with this list. CREATE TABLE IF NOT EXISTS adds no
// column to a table that exists, so a name added here and to the schema makes files without it
// count as damaged and be set aside, unless a migration runs before the check.
const std::vector<TableColumns> TABLES = {
    {"players",
     {"seq", "player_id", "native_id", "facebook_id", "google_id", "apple_id", "extra_id_1", "extra_id_2", "extra_id_3",
      "is_tester", "state"}},
    {"events", {"id", "received_at", "event"}},
    {"configurations", {"key", "version", "configuration_name", "records"}},
};

// Ids the back end makes are 36 characters; a requested one may not be much longer.
constexpr std::size_t MAX_PLAYER_ID_LENGTH = 64;

// This order is shared by the insert, both account queries, BindAccount and ReadAccount, so they
// change together. Parameters count from 1 and result columns from 0: is_tester is parameter 9 but
// column 8.
constexpr const char* PLAYER_COLUMNS =
    "player_id, native_id, facebook_id, google_id, apple_id, extra_id_1, extra_id_2, extra_id_3, is_tester";

std::int64_t UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Compact text. Object keys come out sorted, so equal documents give equal text, and
// SeedConfigurations can compare strings to see whether a configuration changed.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Throws on a malformed entry; the caller sets the whole file aside.
PlayerIds IdsFromJson(const json& j) {
    PlayerIds ids;
    // A missing player_id throws here, while the other ids default to empty when absent and throw
    // only when present with the wrong type.
    ids.PlayerId = j.at("player_id").get<std::string>();
    ids.NativeId = j.value("native_id", std::string());
    ids.FacebookId = j.value("facebook_id", std::string());
    ids.GoogleId = j.value("google_id", std::string());
    ids.AppleId = j.value("apple_id", std::string());
    if (const auto extra = j.find("extra_ids"); extra != j.end()) {
        // Bounded by both sizes: surplus entries in the file are ignored, and a shorter list
        // leaves the remaining ids empty.
        for (std::size_t i = 0; i < ids.ExtraIds.size() && i < extra->size(); ++i) {
            ids.ExtraIds[i] = extra->at(i).get<std::string>();
        }
    }
    return ids;
}

// Runs the same conversion as the import, so that ImportPlayersFile cannot meet a malformed entry
// halfway through its transaction. One bad player rejects the whole document; an absent state or
// tester flag is accepted.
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

// Binds the ids as parameters 1 to 8, in PLAYER_COLUMNS order.
void BindIds(Db::Statement& statement, const PlayerIds& ids) {
    statement.Bind(1, ids.PlayerId).Bind(2, ids.NativeId).Bind(3, ids.FacebookId).Bind(4, ids.GoogleId);
    statement.Bind(5, ids.AppleId).Bind(6, ids.ExtraIds[0]).Bind(7, ids.ExtraIds[1]).Bind(8, ids.ExtraIds[2]);
}

// The ids and the tester flag as parameters 1 to 9.
void BindAccount(Db::Statement& statement, const PlayerIds& ids, bool isTester) {
    BindIds(statement, ids);
    statement.Bind(9, std::int64_t{isTester ? 1 : 0});
}

Account ReadAccount(const Db::Statement& row) {
    Account account;
    account.Ids.PlayerId = row.Text(0);
    account.Ids.NativeId = row.Text(1);
    account.Ids.FacebookId = row.Text(2);
    account.Ids.GoogleId = row.Text(3);
    account.Ids.AppleId = row.Text(4);
    for (int i = 0; i < 3; ++i) account.Ids.ExtraIds[static_cast<std::size_t>(i)] = row.Text(5 + i);
    account.IsTester = row.Int(8) != 0;
    return account;
}

// A taken player_id adds no row and raises no error, so a caller that must know looks at the
// number of changed rows, as CreatePlayer does. Parameter 10 is the state as JSON text.
const std::string INSERT_PLAYER = std::string("INSERT OR IGNORE INTO players (") + PLAYER_COLUMNS +
                                  ", state) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
// A conflict updates the row in place and keeps its rowid, so the reading order in
// SeedConfigurations stays that of the first insert.
constexpr const char* UPSERT_CONFIGURATION =
    "INSERT INTO configurations (key, version, configuration_name, records) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key, version) DO UPDATE SET configuration_name = excluded.configuration_name, records = excluded.records";
const std::string SELECT_ACCOUNTS = std::string("SELECT ") + PLAYER_COLUMNS + " FROM players ORDER BY seq";
// Each numbered parameter appears twice but is bound once, so BindIds serves this query too. An id
// is compared with its own column only: a native id "n1" does not match a player whose facebook_id
// is "n1".
const std::string SELECT_RELATED = std::string("SELECT ") + PLAYER_COLUMNS +
                                   " FROM players WHERE (?1 <> '' AND player_id = ?1) OR (?2 <> '' AND native_id = ?2)"
                                   " OR (?3 <> '' AND facebook_id = ?3) OR (?4 <> '' AND google_id = ?4)"
                                   " OR (?5 <> '' AND apple_id = ?5) OR (?6 <> '' AND extra_id_1 = ?6)"
                                   " OR (?7 <> '' AND extra_id_2 = ?7) OR (?8 <> '' AND extra_id_3 = ?8)"
                                   " ORDER BY seq";
}  // namespace

LiveOpsBackend::LiveOpsBackend(fs::path folder, BackendSettings settings)
    : _folder(std::move(folder)), _settings(std::move(settings)), _idRandom(std::random_device{}()) {
    try {
        Open();
    } catch (const Db::Error& e) {
        // The machine's fault (no folder, no write access, a full disk): nothing here can repair it.
        _db.reset();
        // Kept for later: with no database, Guarded hands this text to each caller as its error.
        _openError = std::string("the back end cannot store its data: ") + e.what();
    }
}

LiveOpsBackend::~LiveOpsBackend() = default;

// Tries at most twice. Damage moves the file away and the second attempt starts from an empty
// folder slot; a second failure, or an error that is not damage, goes up to the constructor and
// leaves the file where it is.
void LiveOpsBackend::Open() {
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec || !fs::is_directory(_folder, ec)) {
        throw Db::Error(0, "cannot create the folder " + _folder.string() + ": " +
                               (ec ? ec.message() : std::string("a file is in its place")));
    }
    try {
        OpenDatabase();
    } catch (const Db::Error& e) {
        if (!e.IsDamage()) throw;
        SetDatabaseAside(e.what());
        OpenDatabase();
    }
}

void LiveOpsBackend::SetDatabaseAside(const std::string& why) {
    // Kept aside, never deleted: the player's accounts may still be read out of it.
    Log::Error(std::string(TAG) + why + "; starting a new database");
    // The connection is closed before the files are moved, since an open file cannot be renamed on
    // every platform and SQLite must not go on writing to a moved one.
    _db.reset();
    std::error_code ec;
    const fs::path file = DatabasePath();
    // The three files belong together: the -wal file can hold committed data that the main file
    // lacks, and left behind it would sit beside a new database it does not belong to.
    for (const auto& suffix : {"", "-wal", "-shm"}) {
        const fs::path part = file.string() + suffix;
        if (fs::exists(part, ec)) Files::SetAside(part);
    }
}

// Throws an error marked as damage (the trailing true) when the file is corrupt or lacks a table
// or column the statements need; Open and Guarded react to that mark by starting a new database.
// Tables and columns beyond the list are accepted.
void LiveOpsBackend::CheckDatabase() {
    const std::string where = _db->File().string();
    {
        // Up to three findings; the first alone only names the schema.
        auto check = _db->Prepare("PRAGMA quick_check(3)");
        // A sound file answers the single row "ok". Findings are joined with "; ", and no row at
        // all leaves the text empty, which counts as a failure as well.
        std::string verdict;
        while (check.Step()) verdict += (verdict.empty() ? "" : "; ") + check.Text(0);
        if (verdict != "ok") {
            throw Db::Error(0, where + ": the integrity check failed: " + (verdict.empty() ? "no answer" : verdict), true);
        }
    }
    std::vector<std::string> tables;
    {
        auto rows = _db->Prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
        while (rows.Step()) tables.push_back(rows.Text(0));
    }
    const auto has = [](const std::vector<std::string>& names, const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // None of ours: a new database, which the schema fills in.
    if (std::none_of(TABLES.begin(), TABLES.end(), [&](const TableColumns& t) { return has(tables, t.Table); })) return;
    // At least one of our tables exists from here on, so a missing one is damage: a file with
    // players and events but no configurations is refused, not quietly completed.
    for (const auto& table : TABLES) {
        if (!has(tables, table.Table)) throw Db::Error(0, where + ": the table " + table.Table + " is missing", true);
        std::vector<std::string> columns;
        auto rows = _db->Prepare("SELECT name FROM pragma_table_info(?1)");
        rows.Bind(1, std::string_view(table.Table));
        while (rows.Step()) columns.push_back(rows.Text(0));
        for (const char* column : table.Columns) {
            if (!has(columns, column)) {
                throw Db::Error(0, where + ": the table " + table.Table + " has no column " + column, true);
            }
        }
    }
}

// Runs the work and turns a Db::Error into false plus a message; other exceptions pass through. On
// damage the file is replaced and the work runs again on the new database, where earlier players
// and events are gone. Work must therefore reset whatever it collects, and must not hold on to
// statements, because the database object can change between the runs.
template <typename Work>
bool LiveOpsBackend::Guarded(Work&& work, std::string& error) {
    for (bool again = false;; again = true) {
        if (!_db) {
            error = _openError;
            return false;
        }
        try {
            work();
            return true;
        } catch (const Db::Error& e) {
            // Once only: a new database that fails too is not damage we can mend.
            if (!e.IsDamage() || again) {
                error = e.what();
                return false;
            }
            try {
                SetDatabaseAside(e.what());
                OpenDatabase();
            } catch (const Db::Error& failed) {
                // The replacement failed too. Dropping the half-opened database makes later calls
                // stop at the check above with this reason instead of touching it.
                _db.reset();
                _openError = std::string("the back end cannot store its data: ") + failed.what();
                error = _openError;
                return false;
            }
        }
    }
}

// Each step needs the one before: the import, pruning and seeding use tables the schema creates.
// The database is assigned before it is checked, so a throw leaves it set, and the callers reset
// it.
void LiveOpsBackend::OpenDatabase() {
    _db = std::make_unique<Db::Database>(DatabasePath());
    // Before anything writes to it: a damaged file is set aside as it was found.
    CheckDatabase();
    // Stands outside the transaction below because SQLite cannot switch to WAL mode inside one.
    _db->Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    {
        // Also the proof that the file can be written: an immediate transaction takes the write lock.
        Db::Transaction transaction(*_db);
        _db->Execute(SCHEMA);
        transaction.Commit();
    }
    ImportPlayersFile();
    // MAX over an empty table is NULL, which COALESCE turns into 0; PruneEvents then skips its
    // count limit.
    auto newest = _db->Prepare("SELECT COALESCE(MAX(id), 0) FROM events");
    newest.Step();
    PruneEvents(newest.Int(0));
    SeedConfigurations();
}

// Having no file is the normal case and returns at once. The file is renamed only after the
// commit, so a failure before that leaves it in place for the next open.
void LiveOpsBackend::ImportPlayersFile() {
    const fs::path path = _folder / PLAYERS_FILE;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    const auto doc = Files::ReadJsonOrSetAside(path, &IsPlayersDocument);
    if (!doc) return;
    {
        Db::Transaction transaction(*_db);
        // OR IGNORE: an import repeated after a failed rename changes nothing.
        auto insert = _db->Prepare(INSERT_PLAYER.c_str());
        for (const auto& p : (*doc)["players"]) {
            // A player without a tester flag is not a tester, and one without a state gets an
            // empty object. All ten parameters are bound anew for each player, so nothing carries
            // over from the one before.
            BindAccount(insert, IdsFromJson(p), p.value("is_tester", false));
            insert.Bind(10, Dump(p.contains("state") ? p["state"] : json::object()));
            insert.Run();
            insert.Reset();
        }
        transaction.Commit();
    }
    std::string error;
    if (!Storage::MoveAside(path, IMPORTED_TAG, &error)) {
        Log::Error(std::string(TAG) + "imported " + path.string() + " but cannot rename it: " + error);
    }
}

void LiveOpsBackend::PruneEvents(std::int64_t newestId) {
    // At least one event is kept even when the setting is zero or negative. With a limit of 1000
    // and a newest id of 1500, ids up to 500 are deleted and 501 to 1500 stay; gaps in the ids
    // mean fewer rows remain.
    const auto kept = static_cast<std::int64_t>(std::max(1, _settings.MaxEvents));
    if (newestId > kept) _db->Prepare("DELETE FROM events WHERE id <= ?1").Bind(1, newestId - kept).Run();
    // The age limit is applied after the count limit and also has a floor of one day. It compares
    // received_at, which can come from the event itself, so an event with an old enough time goes
    // whatever its id.
    const std::int64_t oldest = UnixMilliseconds() - static_cast<std::int64_t>(std::max(1, _settings.MaxEventAgeDays)) * MS_PER_DAY;
    _db->Prepare("DELETE FROM events WHERE received_at < ?1").Bind(1, oldest).Run();
}

// Builds the list that Download serves from the stored rows and the seed, with the seed winning
// for the same key and version. Stored rows the seed lacks stay served, and the table is brought
// up to date with the seed.
void LiveOpsBackend::SeedConfigurations() {
    struct Stored {
        std::string Name;
        std::string Records;
    };
    // The text is kept unparsed beside the key, both to compare with the seed below and to parse
    // only the rows that need it.
    std::vector<std::pair<ConfigurationSetting, Stored>> stored;
    {
        auto rows = _db->Prepare("SELECT key, version, configuration_name, records FROM configurations ORDER BY rowid");
        while (rows.Step()) {
            ConfigurationSetting setting;
            setting.Key = rows.Text(0);
            setting.Version = static_cast<std::uint16_t>(rows.Int(1));
            stored.push_back({std::move(setting), Stored{rows.Text(2), rows.Text(3)}});
        }
    }
    auto seed = LoadConfigurationSeed(_settings.SeedFolder);
    const auto inSeed = [&](const ConfigurationSetting& c) {
        return std::any_of(seed.begin(), seed.end(),
                           [&](const ConfigurationSetting& s) { return s.Key == c.Key && s.Version == c.Version; });
    };

    std::vector<ConfigurationSetting> served;
    for (auto& [setting, text] : stored) {
        // Keys the seed brings are read from the seed, not parsed a second time.
        if (inSeed(setting)) {
            // Holds the row's place in the order with just its key and version; the loop over the
            // seed fills in the name and records.
            served.push_back(setting);
            continue;
        }
        // Parsing without exceptions gives a discarded value on bad text. Such a row is skipped
        // here but stays in the table.
        auto records = json::parse(text.Records, nullptr, false);
        if (records.is_discarded() || !records.is_array()) {
            Log::Error(std::string(TAG) + "stored configuration " + setting.Key + " does not parse; not served");
            continue;
        }
        setting.ConfigurationName = text.Name;
        setting.Records = std::move(records);
        served.push_back(setting);
    }

    // Begun at the first change, so a start with an unchanged seed takes no write lock here, and
    // several changes are committed together.
    std::unique_ptr<Db::Transaction> transaction;
    for (auto& s : seed) {
        const std::string records = Dump(s.Records);
        const auto same = std::find_if(stored.begin(), stored.end(), [&](const auto& entry) {
            return entry.first.Key == s.Key && entry.first.Version == s.Version;
        });
        // Written only when it changed: a start does not rewrite what it already holds.
        if (same == stored.end() || same->second.Name != s.ConfigurationName || same->second.Records != records) {
            if (!transaction) transaction = std::make_unique<Db::Transaction>(*_db);
            _db->Prepare(UPSERT_CONFIGURATION)
                .Bind(1, s.Key)
                .Bind(2, std::int64_t{s.Version})
                .Bind(3, s.ConfigurationName)
                .Bind(4, records)
                .Run();
        }
        const auto slot = std::find_if(served.begin(), served.end(), [&](const ConfigurationSetting& c) {
            return c.Key == s.Key && c.Version == s.Version;
        });
        if (slot != served.end()) {
            *slot = std::move(s);
        } else {
            served.push_back(std::move(s));
        }
    }
    if (transaction) transaction->Commit();
    // Replaced last, after the commit, so a failure on the way leaves the list in memory as it
    // was.
    _configurations = std::move(served);
}

bool LiveOpsBackend::AcceptsCredentials(const GameSecrets& secrets) const {
    // An unset side never matches, so a missing settings file cannot open the back end.
    return !_settings.GameId.empty() && !_settings.GameToken.empty() && secrets.GameId == _settings.GameId &&
           secrets.GameToken == _settings.GameToken;
}

// A failed read also answers false, with a log entry, so false does not prove that the player is
// absent. With no database or an empty id it answers without a query.
bool LiveOpsBackend::HasPlayer(const std::string& playerId) {
    if (!_db || playerId.empty()) return false;
    bool found = false;
    std::string error;
    if (!Guarded([&] { found = _db->Prepare("SELECT 1 FROM players WHERE player_id = ?1").Bind(1, playerId).Step(); },
                 error)) {
        Log::Error(std::string(TAG) + error);
        return false;
    }
    return found;
}

// No value means the read failed; an empty list means there are no accounts. Accounts() below
// drops that difference and only logs the error.
std::optional<std::vector<Account>> LiveOpsBackend::ReadAccounts(std::string& error) {
    std::vector<Account> accounts;
    const bool read = Guarded(
        [&] {
            // Guarded may run this twice, and rows from a first run cut short must not stay in the
            // answer.
            accounts.clear();
            auto rows = _db->Prepare(SELECT_ACCOUNTS.c_str());
            while (rows.Step()) accounts.push_back(ReadAccount(rows));
        },
        error);
    if (!read) return std::nullopt;
    return accounts;
}

std::vector<Account> LiveOpsBackend::Accounts() {
    std::string error;
    auto all = ReadAccounts(error);
    if (!all) Log::Error(std::string(TAG) + error);
    return all.value_or(std::vector<Account>{});
}

// When every id is empty the answer is an empty list, not all players.
std::optional<std::vector<Account>> LiveOpsBackend::FindRelatedAccounts(const PlayerIds& ids, std::string& error) {
    std::vector<Account> related;
    const bool read = Guarded(
        [&] {
            related.clear();
            // An empty id never matches: each test first asks for a non-empty value.
            auto rows = _db->Prepare(SELECT_RELATED.c_str());
            BindIds(rows, ids);
            while (rows.Step()) related.push_back(ReadAccount(rows));
        },
        error);
    if (!read) return std::nullopt;
    return related;
}

// Makes a random id in the version 4 UUID layout: 8, 4, 4, 4 and 12 hex digits with four hyphens,
// 36 characters plus the terminator. It queries the database and can throw Db::Error, so it is
// called from inside Guarded.
std::string LiveOpsBackend::NewPlayerId() {
    for (int tries = 0;; ++tries) {
        const std::uint64_t a = _idRandom();
        const std::uint64_t b = _idRandom();
        char text[37];
        // The fixed 4 leaves 12 random bits in the third group. In the fourth, 0x8000 combined
        // with 14 random bits gives 8000 to bfff, so its first digit is 8, 9, a or b.
        std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32U),
                      static_cast<unsigned>((a >> 16U) & 0xFFFFU), static_cast<unsigned>(a & 0xFFFU),
                      static_cast<unsigned>(0x8000U | ((b >> 48U) & 0x3FFFU)),
                      static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
        // The insert refuses a taken id anyway; the test only makes a clash rarer.
        if (tries >= 8 || !_db->Prepare("SELECT 1 FROM players WHERE player_id = ?1").Bind(1, std::string_view(text)).Step())
            return text;
    }
}

std::optional<std::string> LiveOpsBackend::CreatePlayer(const PlayerIds& ids, bool isTester, std::string& error) {
    const bool requested = !ids.PlayerId.empty();
    // The size counts bytes, not characters: 64 pass and 65 are refused before the database is
    // touched.
    if (requested && ids.PlayerId.size() > MAX_PLAYER_ID_LENGTH) {
        error = "the requested player id is too long";
        return std::nullopt;
    }
    PlayerIds stored = ids;
    bool inserted = false;
    const bool ran = Guarded(
        [&] {
            if (!requested) stored.PlayerId = NewPlayerId();
            auto insert = _db->Prepare(INSERT_PLAYER.c_str());
            BindAccount(insert, stored, isTester);
            insert.Bind(10, "{}").Run();
            // The insert ignores a taken id without an error, so one changed row is the sign that
            // the player was really added.
            inserted = _db->Changes() == 1;
        },
        error);
    if (!ran) return std::nullopt;
    if (!inserted) {
        error = requested ? "the requested player id is taken" : "the new player id is taken";
        return std::nullopt;
    }
    return stored.PlayerId;
}

// Removes the player's row, and with it the state; recorded events stay until they are pruned. No
// changed row means the id was unknown, which is reported as a failure.
bool LiveOpsBackend::DeletePlayer(const std::string& playerId, std::string& error) {
    bool deleted = false;
    const bool ran = Guarded(
        [&] {
            _db->Prepare("DELETE FROM players WHERE player_id = ?1").Bind(1, playerId).Run();
            deleted = _db->Changes() != 0;
        },
        error);
    if (!ran) return false;
    if (!deleted) error = "unknown player";
    return deleted;
}

std::optional<json> LiveOpsBackend::PlayerState(const std::string& playerId, std::string& error) {
    std::optional<std::string> text;
    bool isTester = false;
    const bool ran = Guarded(
        [&] {
            text.reset();
            auto row = _db->Prepare("SELECT is_tester, state FROM players WHERE player_id = ?1");
            row.Bind(1, playerId);
            // Leaving the text unset tells an unknown player, reported below as an error, from a
            // known one whose stored text does not parse.
            if (!row.Step()) return;
            isTester = row.Int(0) != 0;
            text = row.Text(1);
        },
        error);
    if (!ran) return std::nullopt;
    if (!text) {
        error = "unknown player";
        return std::nullopt;
    }
    auto state = json::parse(*text, nullptr, false);
    if (state.is_discarded() || !state.is_object()) {
        // Only this back end writes it; answer the defaults rather than no state at all.
        Log::Error(std::string(TAG) + "a stored player state does not parse; answering an empty one");
        state = json::object();
    }
    // Written over the stored object last, so the answer carries the account's own id and flag
    // whatever the stored text says.
    state["player_id"] = playerId;
    state["is_tester"] = isTester;
    return state;
}

std::optional<json> LiveOpsBackend::PlayerState(const std::string& playerId) {
    std::string error;
    return PlayerState(playerId, error);
}

// Replaces the whole state and merges nothing. A client sending {"coins":5,"is_tester":true} has
// {"coins":5} stored, and PlayerState adds the account's flag again when it is read.
bool LiveOpsBackend::StorePlayerState(const std::string& playerId, const json& state, std::string& error) {
    if (!state.is_object()) {
        error = "the player state is not a JSON object";
        return false;
    }
    // The back end's own members come from the account, not from the client's copy.
    json stored = state;
    stored.erase("player_id");
    stored.erase("is_tester");
    const std::string text = Dump(stored);
    bool updated = false;
    const bool ran = Guarded(
        [&] {
            _db->Prepare("UPDATE players SET state = ?1 WHERE player_id = ?2").Bind(1, text).Bind(2, playerId).Run();
            // SQLite counts matched rows even when the value stays the same, so storing an
            // identical state is not mistaken for an unknown player.
            updated = _db->Changes() != 0;
        },
        error);
    if (!ran) return false;
    if (!updated) error = "unknown player";
    return updated;
}

// The event's own received_at is used when it is an integer; a missing one, or one of another
// type, gives the current time.
bool LiveOpsBackend::RecordEvent(const json& event, std::string& error) {
    const auto at = event.find("received_at");
    const std::int64_t receivedAt =
        at != event.end() && at->is_number_integer() ? at->get<std::int64_t>() : UnixMilliseconds();
    // Text that is not valid UTF-8 is replaced rather than thrown out of the frame.
    const std::string text = Dump(event);
    return Guarded(
        [&] {
            // Insert and pruning share one transaction, so the limits hold after each commit. An
            // event whose own time is already past the age limit is removed again in the same
            // step, and the call still succeeds.
            Db::Transaction transaction(*_db);
            _db->Prepare("INSERT INTO events (received_at, event) VALUES (?1, ?2)").Bind(1, receivedAt).Bind(2, text).Run();
            PruneEvents(_db->LastInsertId());
            transaction.Commit();
        },
        error);
}

std::vector<json> LiveOpsBackend::Events() {
    std::vector<json> events;
    if (!_db) return events;
    std::string error;
    const bool read = Guarded(
        [&] {
            events.clear();
            auto rows = _db->Prepare("SELECT event FROM events ORDER BY id");
            while (rows.Step()) {
                auto event = json::parse(rows.Text(0), nullptr, false);
                // An event that does not parse is left out without failing the others, so the list
                // can be shorter than the table.
                if (!event.is_discarded()) events.push_back(std::move(event));
            }
        },
        error);
    if (!read) Log::Error(std::string(TAG) + error);
    return events;
}

// Reads memory alone and cannot fail. An unknown key or version is skipped, so answers are matched
// by key and not by position; a request made twice is answered twice.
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

// The table is written first, so a failed write leaves the served list unchanged. If the seed
// holds the same key and version, the seed's value replaces this one at the next open.
bool LiveOpsBackend::SetConfiguration(ConfigurationSetting setting, std::string& error) {
    const std::string records = Dump(setting.Records);
    const bool stored = Guarded(
        [&] {
            _db->Prepare(UPSERT_CONFIGURATION)
                .Bind(1, setting.Key)
                .Bind(2, std::int64_t{setting.Version})
                .Bind(3, setting.ConfigurationName)
                .Bind(4, records)
                .Run();
        },
        error);
    if (!stored) return false;
    // Searched only after Guarded has returned, because a database replaced in there seeds anew
    // and swaps out the whole list, which would leave an earlier iterator dangling.
    const auto same = std::find_if(_configurations.begin(), _configurations.end(), [&](const ConfigurationSetting& c) {
        return c.Key == setting.Key && c.Version == setting.Version;
    });
    if (same != _configurations.end()) {
        *same = std::move(setting);
    } else {
        _configurations.push_back(std::move(setting));
    }
    return true;
}

}  // namespace Engine::Sdk::LiveOps
