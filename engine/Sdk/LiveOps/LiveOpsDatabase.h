#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A thin layer over SQLite for the embedded back end. SQL texts are fixed
// literals; values only ever reach SQLite as bound parameters.
namespace Engine::Sdk::LiveOps::Db {

// A failed SQLite call, with its result code and the database's path in the text.
class Error : public std::runtime_error {
public:
    // `damaged`: found broken by our own checks, whatever the code.
    Error(int code, const std::string& what, bool damaged = false)
        : std::runtime_error(what), _code(code), _damaged(damaged) {}
    int Code() const { return _code; }
    // The file is not a database, its content is broken, or its tables are not ours.
    bool IsDamage() const;

private:
    int _code;
    bool _damaged;
};

class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* statement, std::string where);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    // Parameters count from 1.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t value);
    // True while there is a row to read; false once the statement is done.
    bool Step();
    // Runs to its end.
    void Run();
    // Ready to run again with new parameters.
    void Reset();

    std::string Text(int column) const;
    std::int64_t Int(int column) const;

private:
    sqlite3* _db;
    sqlite3_stmt* _statement;
    std::string _where;
};

class Database {
public:
    // Opens or creates the file for reading and writing; throws Error when it cannot,
    // or when the file can only be read.
    explicit Database(std::filesystem::path file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::filesystem::path& File() const { return _file; }

    Statement Prepare(const char* sql);
    // One or more statements without parameters.
    void Execute(const char* sql);
    std::int64_t LastInsertId() const;
    int Changes() const;

private:
    std::filesystem::path _file;
    sqlite3* _db = nullptr;
};

// Commits when Commit is called; rolls back when it goes out of scope first.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& _db;
    bool _open = true;
};

}  // namespace Engine::Sdk::LiveOps::Db
