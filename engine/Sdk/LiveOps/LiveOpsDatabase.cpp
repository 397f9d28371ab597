#include "engine/Sdk/LiveOps/LiveOpsDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace Engine::Sdk::LiveOps::Db {

namespace {
std::string Describe(sqlite3* db, int code, const std::string& where) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return where + ": " + (message != nullptr ? message : sqlite3_errstr(code));
}

[[noreturn]] void Fail(sqlite3* db, int code, const std::string& where) { throw Error(code, Describe(db, code, where)); }
}  // namespace

bool Error::IsDamage() const {
    if (_damaged) return true;
    const int primary = _code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Statement::Statement(sqlite3* db, sqlite3_stmt* statement, std::string where)
    : _db(db), _statement(statement), _where(std::move(where)) {}

Statement::~Statement() {
    if (_statement != nullptr) sqlite3_finalize(_statement);
}

Statement::Statement(Statement&& other) noexcept
    : _db(other._db), _statement(std::exchange(other._statement, nullptr)), _where(std::move(other._where)) {}

Statement& Statement::Bind(int index, std::string_view text) {
    const int rc = sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) Fail(_db, rc, _where);
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(_statement, index, value);
    if (rc != SQLITE_OK) Fail(_db, rc, _where);
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // A plain error here is a statement that no longer fits the tables (changed since it was prepared).
    throw Error(rc, Describe(_db, rc, _where), (rc & 0xFF) == SQLITE_ERROR);
}

void Statement::Run() {
    while (Step()) {
    }
}

void Statement::Reset() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))};
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(_statement, column); }

Database::Database(std::filesystem::path file) : _file(std::move(file)) {
    const std::string where = _file.string();
    const int rc = sqlite3_open_v2(where.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string text = Describe(_db, rc, where);
        sqlite3_close(_db);
        _db = nullptr;
        throw Error(rc, text);
    }
    sqlite3_extended_result_codes(_db, 1);
    // A second game on the same folder waits a little instead of failing at once.
    sqlite3_busy_timeout(_db, 2000);
    // SQLite quietly opens a write-protected file for reading only; the back end must write.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        sqlite3_close(_db);
        _db = nullptr;
        throw Error(SQLITE_READONLY, where + ": the file can only be read");
    }
}

Database::~Database() {
    if (_db != nullptr) sqlite3_close(_db);
}

Statement Database::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const std::string where = _file.string();
    const int rc = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        // The texts are fixed and known to compile: a plain error here is a table or column the file lacks.
        throw Error(rc, Describe(_db, rc, where), (rc & 0xFF) == SQLITE_ERROR);
    }
    return Statement(_db, statement, where);
}

void Database::Execute(const char* sql) {
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(_db, rc, _file.string());
}

std::int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(_db); }

int Database::Changes() const { return sqlite3_changes(_db); }

Transaction::Transaction(Database& db) : _db(db) { _db.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (!_open) return;
    try {
        _db.Execute("ROLLBACK");
    } catch (const Error&) {
        // SQLite may already have rolled back on its own after the error that brought us here.
    }
}

void Transaction::Commit() {
    _db.Execute("COMMIT");
    _open = false;
}

}  // namespace Engine::Sdk::LiveOps::Db
