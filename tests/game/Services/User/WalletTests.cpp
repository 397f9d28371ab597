/*
 * One table of operations is run against the three wallet classes, followed by tests of
 * construction, observers and JSON. A wallet shows each number twice: GetAmount and GetLimit give
 * the live value, ValueJson and LimitJson the saved field. Operations must move both together,
 * while reading JSON fills only the saved fields until Init is called. Faulty input is judged by
 * the errors that a log capture collects, so the capture is created before the reading starts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"
#include "game/Services/User/Wallets/WalletInt.h"
#include "game/Services/User/Wallets/WalletLong.h"
#include "game/Services/User/Wallets/WalletRegenerateInt.h"

using namespace QuorvexGames::Ramfold::Services::User::Wallets;
using Json = nlohmann::ordered_json;

namespace {
enum class Op { TryAdd, TrySubtract, SetAmount, SetNewLimit };

// One operation on a fresh wallet and the state it must leave. Numbers are 64-bit so that a row
// can serve every wallet class; RunCase narrows them. A limit of -1 means no cap.
struct Case {
    const char* name;
    std::int64_t amount, limit;
    Op op;
    std::int64_t n;
    std::int64_t expectAmount, expectLimit;
    bool expectResult;  // for the Try operations
    // How often OnChange fires for the single operation. It is 0 when neither the amount nor the
    // limit ends up different, even if the operation was refused or capped.
    int expectRaises;
};

constexpr std::int64_t I32MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t I32MIN = std::numeric_limits<std::int32_t>::min();

// TryAdd returns true only if the whole n went in: 10 + 5 against 12 stores 12, returns false and
// still raises once. TrySubtract instead reports whether the price could be paid, so subtracting
// -5 from I32MAX - 1 is clipped at the top yet returns true. In the huge price row, -2 -
// 2147483647 is below the 32-bit minimum, so the comparison must not rely on a plain 32-bit
// subtraction.
const Case INT_CASES[] = {
    {"add within limit", 10, 12, Op::TryAdd, 1, 11, 12, true, 1},
    {"add capped", 10, 12, Op::TryAdd, 5, 12, 12, false, 1},
    {"add reaching limit", 10, 12, Op::TryAdd, 2, 12, 12, true, 1},
    {"add zero above limit sets down", 15, 12, Op::TryAdd, 0, 12, 12, false, 1},
    {"add zero within limit", 10, 12, Op::TryAdd, 0, 10, 12, true, 0},
    {"add capped at limit already", 12, 12, Op::TryAdd, 3, 12, 12, false, 0},
    {"no limit adds whole", 10, -1, Op::TryAdd, 1000000, 1000010, -1, true, 1},
    {"negative add goes below zero", 3, 12, Op::TryAdd, -5, -2, 12, true, 1},
    {"add stops at the 32-bit top", I32MAX, -1, Op::TryAdd, 1, I32MAX, -1, false, 0},
    {"negative add stops at the 32-bit bottom", I32MIN + 1, -1, Op::TryAdd, -5, I32MIN, -1, false, 1},
    {"subtract of a negative stops at the top", I32MAX - 1, -1, Op::TrySubtract, -5, I32MAX, -1, true, 1},
    {"a huge price is not affordable", -2, -1, Op::TrySubtract, I32MAX, -2, -1, false, 0},
    {"subtract all", 3, -1, Op::TrySubtract, 3, 0, -1, true, 1},
    {"subtract too much", 2, -1, Op::TrySubtract, 3, 2, -1, false, 0},
    {"set amount ignores limit", 5, 12, Op::SetAmount, 40, 40, 12, true, 1},
    {"set amount to current", 5, 12, Op::SetAmount, 5, 5, 12, true, 0},
    {"new limit does not clamp", 15, -1, Op::SetNewLimit, 12, 15, 12, true, 1},
    {"new limit equal to current", 15, 12, Op::SetNewLimit, 12, 15, 12, true, 0},
};

// Applies one row to wallet type W. The row's numbers must fit W's ValueType, because the casts
// would otherwise change them silently.
template <typename W>
void RunCase(const Case& c) {
    using T = typename W::ValueType;
    W wallet(static_cast<T>(c.amount), static_cast<T>(c.limit));
    int raises = 0;
    // Attached after construction, so only the operation itself is counted.
    wallet.OnChange().Add([&] { ++raises; });
    // Stays true for SetAmount and SetNewLimit, whose rows therefore expect true.
    bool result = true;
    switch (c.op) {
        case Op::TryAdd: result = wallet.TryAdd(static_cast<T>(c.n)); break;
        case Op::TrySubtract: result = wallet.TrySubtract(static_cast<T>(c.n)); break;
        case Op::SetAmount: wallet.SetAmount(static_cast<T>(c.n)); break;
        case Op::SetNewLimit: wallet.SetNewLimit(static_cast<T>(c.n)); break;
    }
    EXPECT_EQ(wallet.GetAmount(), static_cast<T>(c.expectAmount)) << c.name;
    EXPECT_EQ(wallet.ValueJson(), static_cast<T>(c.expectAmount)) << c.name;
    EXPECT_EQ(wallet.GetLimit(), static_cast<T>(c.expectLimit)) << c.name;
    EXPECT_EQ(wallet.LimitJson(), static_cast<T>(c.expectLimit)) << c.name;
    EXPECT_EQ(result, c.expectResult) << c.name;
    EXPECT_EQ(raises, c.expectRaises) << c.name;
}
}  // namespace

TEST(Wallet, RulesTable) {
    for (const auto& c : INT_CASES) RunCase<WalletInt>(c);
    for (const auto& c : INT_CASES) {
        // These rows expect a stop at the 32-bit ends, which a 64-bit wallet passes: I32MAX + 1
        // would be stored as 2147483648 and return true.
        if (c.amount >= I32MAX - 1 || c.amount <= I32MIN + 1 || c.n == I32MAX) continue;  // 32-bit edge cases
        RunCase<WalletLong>(c);
        RunCase<WalletRegenerateInt>(c);
    }
    // Sums that 32 bits cannot hold. 5000000000 + 2000000000 exceeds the cap and stops at
    // 6000000000; the last row moves by 1 out of 5, hence false with one raise.
    const Case longCases[] = {
        {"64-bit sum", 5000000000, -1, Op::TryAdd, 1, 5000000001, -1, true, 1},
        {"64-bit cap", 5000000000, 6000000000, Op::TryAdd, 2000000000, 6000000000, 6000000000, false, 1},
        {"64-bit top", std::numeric_limits<std::int64_t>::max() - 1, -1, Op::TryAdd, 5,
         std::numeric_limits<std::int64_t>::max(), -1, false, 1},
    };
    for (const auto& c : longCases) RunCase<WalletLong>(c);
}

TEST(Wallet, IsEnoughAndConstructors) {
    WalletInt w(3);
    EXPECT_EQ(w.GetLimit(), -1);
    EXPECT_TRUE(w.IsEnough(3));
    EXPECT_FALSE(w.IsEnough(4));
    // A negative price is affordable.
    EXPECT_TRUE(w.IsEnough(-1));
    // The default constructor leaves the limit at 0, not at the -1 of the one-argument form; JSON
    // is read into this state.
    WalletInt reading;
    EXPECT_EQ(reading.GetAmount(), 0);
    EXPECT_EQ(reading.LimitJson(), 0);
}

TEST(Wallet, ReactiveValuesReplayAndSkipEqualValues) {
    WalletInt w(10, 12);
    std::vector<int> seen;
    // Subscribing delivers the current value at once, which is the leading 10 in the expected
    // list.
    auto sub = w.Value()->Subscribe([&](const int& v) { seen.push_back(v); });
    w.TryAdd(5);       // capped: 12
    w.SetAmount(12);   // same value: nobody notified
    w.TrySubtract(2);  // 10
    EXPECT_EQ(seen, (std::vector<int>{10, 12, 10}));

    int fired = 0;
    w.OnChange().Add([&] { ++fired; });
    // Raises the event although no value has changed.
    w.FireOnChange();
    EXPECT_EQ(fired, 1);
}

TEST(Wallet, InitRebuildsReactiveValuesFromSavedFields) {
    WalletInt w;
    nlohmann::json{{"_limitJson", 20}, {"_valueJson", 7}}.get_to(w);
    EXPECT_EQ(w.GetAmount(), 0);  // reading fills only the saved fields
    // Must follow each read from JSON, or the live amount and limit stay at their old values.
    w.Init();
    EXPECT_EQ(w.GetAmount(), 7);
    EXPECT_EQ(w.GetLimit(), 20);
    EXPECT_EQ(w.Limit()->Value(), 20);
}

TEST(Wallet, JsonFormsKeepMemberNamesAndOrder) {
    // The ordered Json type keeps insertion order, so the dumps show the order in which members
    // are written; plain nlohmann::json would sort them. 1.5 is exact in binary and prints without
    // rounding digits.
    WalletRegenerateInt flock(10, 12);
    flock.SetTimeLeft(1.5f);
    EXPECT_EQ(Json(flock).dump(), R"({"_timerLeft":1.5,"_limitJson":12,"_valueJson":10})");
    EXPECT_EQ(Json(WalletInt(3)).dump(), R"({"_limitJson":-1,"_valueJson":3})");
    EXPECT_EQ(Json(WalletLong(5000000000, -1)).dump(), R"({"_limitJson":-1,"_valueJson":5000000000})");

    WalletRegenerateInt back;
    // The unknown member "Other" is ignored.
    Json::parse(R"({"_timerLeft":42.25,"_limitJson":12,"_valueJson":10,"Other":1})").get_to(back);
    back.Init();
    EXPECT_FLOAT_EQ(back.GetTimeLeft(), 42.25f);
    EXPECT_EQ(back.GetAmount(), 10);
    EXPECT_EQ(back.GetLimit(), 12);

    WalletLong coins;
    // Goes through the sorting JSON type, so the conversions have to work for both, here with
    // values beyond 32 bits.
    nlohmann::json(WalletLong(9000000000, 9100000000)).get_to(coins);
    coins.Init();
    EXPECT_EQ(coins.GetAmount(), 9000000000);
    EXPECT_EQ(coins.GetLimit(), 9100000000);
}

TEST(Wallet, BadJsonMembersAreLoggedAndKeepTheReadingDefault) {
    struct BadCase {
        const char* json;
        std::int32_t limit, value;
        std::size_t errors;
    };
    // A missing member keeps 0 without an error. A member of the wrong type, a fraction or a
    // number too big for int keeps 0 and logs one error, while the other member is still read. A
    // document that is not an object logs one error in total.
    const BadCase cases[] = {
        {R"({})", 0, 0, 0},
        {R"({"_valueJson":4})", 0, 4, 0},
        {R"({"_limitJson":"12","_valueJson":4})", 0, 4, 1},
        {R"({"_limitJson":12,"_valueJson":4.5})", 12, 0, 1},
        {R"({"_limitJson":12,"_valueJson":5000000000})", 12, 0, 1},
        {R"({"_limitJson":null,"_valueJson":[1]})", 0, 0, 2},
        {R"([1,2])", 0, 0, 1},
    };
    for (const auto& c : cases) {
        Engine::Log::Capture capture;
        WalletInt w;
        Json::parse(c.json).get_to(w);
        EXPECT_EQ(w.LimitJson(), c.limit) << c.json;
        EXPECT_EQ(w.ValueJson(), c.value) << c.json;
        EXPECT_EQ(capture.Errors().size(), c.errors) << c.json;
    }
    Engine::Log::Capture capture;
    WalletRegenerateInt flock;
    Json::parse(R"({"_timerLeft":"soon","_limitJson":5,"_valueJson":5})").get_to(flock);
    EXPECT_FLOAT_EQ(flock.GetTimeLeft(), 0.0f);
    EXPECT_EQ(flock.ValueJson(), 5);
    EXPECT_EQ(capture.Errors().size(), 1u);
}

// A countdown longer than the calendar is damage: as a float it is infinite or never counts
// down (and turns NaN in the refill's arithmetic), so the refill would stop for good.
TEST(Wallet, AFlockCountdownOutsideTheClocksRangeEndsNow) {
    // Both signs are covered, as are a number beyond float's range (1e300) and one that float can
    // hold (1e30).
    for (const char* left : {"1e300", "-1e300", "1e30", "-4e11"}) {
        Engine::Log::Capture capture;
        WalletRegenerateInt flock;
        Json::parse(std::string(R"({"_timerLeft":)") + left + R"(,"_limitJson":15,"_valueJson":5})").get_to(flock);
        EXPECT_FLOAT_EQ(flock.GetTimeLeft(), 0.0f) << left;
        EXPECT_EQ(flock.ValueJson(), 5) << left;
        // ASSERT rather than EXPECT, because the next line indexes the first error.
        ASSERT_EQ(capture.Errors().size(), 1u) << left;
        EXPECT_NE(capture.Errors()[0].find("outside the clock's range"), std::string::npos) << capture.Errors()[0];
    }
    Engine::Log::Capture capture;
    WalletRegenerateInt flock;
    // An ordinary negative countdown is in range and is kept as it is, with no error.
    Json::parse(R"({"_timerLeft":-12.5,"_limitJson":15,"_valueJson":5})").get_to(flock);
    EXPECT_FLOAT_EQ(flock.GetTimeLeft(), -12.5f);
    EXPECT_TRUE(capture.Errors().empty());
}
