/*
 * Drives an embedded live-ops SDK through its asynchronous calls, with a back end that keeps its
 * data in a folder. Calls return at once and answer later on the frame loop; Await turns such a
 * call into an optional result, while the tests about timing advance the loop by hand. Player
 * calls need an accepted Initialize and an active player, hence the usual order MakeSdk, InitOk,
 * CreateActive. To show what is kept on disk, tests destroy one SDK and build another over the
 * same folder.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Log/Log.h"
#include "tests/engine/Sdk/LiveOps/LiveOpsTestSupport.h"

using namespace LiveOpsTest;
using nlohmann::json;

namespace {
// Finds the files whose name starts with the given name plus ".corrupt-", whatever follows; rfind
// with position 0 is a plain prefix test. The folder must exist, as this form of
// directory_iterator throws otherwise.
std::vector<fs::path> CorruptCopies(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string().rfind(name + ".corrupt-", 0) == 0) found.push_back(e.path());
    }
    return found;
}
}  // namespace

using EmbeddedLiveOpsSdkTest = LiveOpsFixture;

TEST_F(EmbeddedLiveOpsSdkTest, FirstLoginCreatesAnAccountThatANewInstanceFindsAgain) {
    // Lives outside the block so that it outlasts the first SDK. The block's end destroys that
    // SDK, and the second one can know the account only from the stored data.
    std::string id;
    {
        auto sdk = MakeSdk();
        InitOk(*sdk);
        auto none = Await<std::vector<Account>>([&](auto cb) { sdk->GetRelatedAccounts({}, cb); });
        ASSERT_TRUE(none && none->Ok);
        EXPECT_TRUE(none->Value.empty());
        id = CreateActive(*sdk);
        ASSERT_EQ(id.size(), 36U);
        auto sent = Await<Done>([&](auto cb) {
            // The JSON passed with the event becomes the player's stored state, as the name read
            // back below shows. Its player_id differs from the real one on purpose, to show that
            // the back end's own value wins.
            sdk->SendCustomEvent(CustomEvent("player_update"), json{{"name", "Ann"}, {"player_id", "forged"}}, cb);
        });
        ASSERT_TRUE(sent && sent->Ok);
    }
    EXPECT_TRUE(fs::is_regular_file(BackendDir() / LiveOpsBackend::DATABASE_FILE));

    auto again = MakeSdk();
    InitOk(*again);
    PlayerIds ids;
    ids.PlayerId = id;
    auto found = Await<std::vector<Account>>([&](auto cb) { again->GetRelatedAccounts(ids, cb); });
    ASSERT_TRUE(found && found->Ok);
    ASSERT_EQ(found->Value.size(), 1U);
    EXPECT_EQ(found->Value[0].Ids.PlayerId, id);

    // The lookup alone does not make the account active, and GetPlayerState takes no id, so the
    // active player is set first.
    again->SetPlayerId(id);
    auto state = Await<json>([&](auto cb) { again->GetPlayerState(cb); });
    ASSERT_TRUE(state && state->Ok);
    EXPECT_EQ(state->Value["name"], "Ann");
    EXPECT_EQ(state->Value["player_id"], id);  // the back end's member, not the client's copy
    EXPECT_EQ(state->Value["is_tester"], false);
}

// Account A has nothing but its player id, so its other ids are empty. An empty search field must
// be skipped: compared as a value, it would match A in the "all empty" case.
TEST_F(EmbeddedLiveOpsSdkTest, RelatedAccountsMatchOnlyOnNonEmptyIds) {
    auto sdk = MakeSdk();
    InitOk(*sdk);
    PlayerIds a;  // no external ids at all
    PlayerIds b;
    b.NativeId = "device-1";
    b.ExtraIds[1] = "extra-b";
    const std::string idA = CreateActive(*sdk, a);
    const std::string idB = CreateActive(*sdk, b);

    struct Case {
        const char* name;
        PlayerIds search;
        std::vector<std::string> expected;
    };
    PlayerIds byNative;
    byNative.NativeId = "device-1";
    // The fields are alternatives, not joint conditions: the player id finds A and the native id
    // finds B, so both come back. Their order is that of creation.
    PlayerIds both = byNative;
    both.PlayerId = idA;
    // Extra ids are compared slot by slot. "extra-b" is stored in slot 1, so the same text in slot
    // 0 finds nothing.
    PlayerIds extraOtherSlot;
    extraOtherSlot.ExtraIds[0] = "extra-b";
    PlayerIds extraSameSlot;
    extraSameSlot.ExtraIds[1] = "extra-b";
    const std::vector<Case> cases = {
        {"all empty", {}, {}},
        {"native", byNative, {idB}},
        {"player id and native, oldest first", both, {idA, idB}},
        {"extra id in another slot", extraOtherSlot, {}},
        {"extra id in its slot", extraSameSlot, {idB}},
    };
    for (const auto& c : cases) {
        auto r = Await<std::vector<Account>>([&](auto cb) { sdk->GetRelatedAccounts(c.search, cb); });
        ASSERT_TRUE(r && r->Ok) << c.name;
        std::vector<std::string> got;
        for (const auto& acc : r->Value) got.push_back(acc.Ids.PlayerId);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(EmbeddedLiveOpsSdkTest, ForeignCredentialsAreRefusedWithoutEchoingThem) {
    auto sdk = MakeSdk();
    // A wrong id with the right token, the right id with a wrong token, and two empty values: one
    // matching half is not enough.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"00000000-0000-0000-0000-000000000000", GAME_TOKEN}, {GAME_ID, "WrongToken00000000000000"}, {"", ""}};
    for (const auto& credentials : cases) {
        const std::string& id = credentials.first;
        const std::string& token = credentials.second;
        Engine::Log::Capture capture;
        auto r = Await<Done>([&](auto cb) { sdk->Initialize(Init(id, token), cb); });
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(r->Ok);
        EXPECT_FALSE(r->Error.empty());
        EXPECT_FALSE(sdk->IsInitialized());
        EXPECT_FALSE(capture.Contains(GAME_TOKEN));
        // Looking for an empty token in the log would prove nothing, so that case checks the real
        // token alone.
        if (!token.empty()) {
            EXPECT_FALSE(capture.Contains(token));
        }
    }
    // Nothing else works before an accepted initialisation.
    auto lookup = Await<std::vector<Account>>([&](auto cb) { sdk->GetRelatedAccounts({}, cb); });
    ASSERT_TRUE(lookup.has_value());
    EXPECT_FALSE(lookup->Ok);

    // A back end without credentials of its own accepts nobody, not even empty ones.
    auto settings = Settings();
    // With both sides empty a plain comparison would succeed, so the back end must refuse when its
    // own credentials are unset. A separate folder keeps this instance apart from the first.
    settings.GameId.clear();
    settings.GameToken.clear();
    EmbeddedLiveOpsSdk open(root / "other", settings);
    auto r = Await<Done>([&](auto cb) { open.Initialize(Init("", ""), cb); });
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->Ok);
}

TEST_F(EmbeddedLiveOpsSdkTest, AnswersComeLaterOnTheLoopAfterTheLatency) {
    auto sdk = MakeSdk();
    sdk->SetLatency(20);
    bool answered = false;
    sdk->Initialize(Init(), [&](Result<Done> r) { answered = r.Ok; });
    EXPECT_FALSE(answered);  // never from inside the call
    // With a latency of 20 ms the answer is still due after 15 and arrives once 15 + 5 = 20 have
    // passed.
    loop.AdvanceTime(15);
    EXPECT_FALSE(answered);
    loop.AdvanceTime(5);
    EXPECT_TRUE(answered);

    // The extra latency is added to the general one, so this operation answers after 20 + 500 =
    // 520 ms.
    sdk->SetExtraLatency(Operation::GET_RELATED_ACCOUNTS, 500);
    bool late = false;
    bool prompt = false;
    sdk->GetRelatedAccounts({}, [&](auto) { late = true; });
    // Sent second but answered first: a slow operation does not hold up the calls made after it.
    sdk->DownloadConfigurations({}, [&](auto) { prompt = true; });
    loop.AdvanceTime(100);
    EXPECT_TRUE(prompt);
    EXPECT_FALSE(late);
    // 100 + 420 = 520 ms, just the sum of the two latencies.
    loop.AdvanceTime(420);
    EXPECT_TRUE(late);
}

TEST_F(EmbeddedLiveOpsSdkTest, InjectedFailuresCountCallsOrLastForever) {
    auto sdk = MakeSdk();
    InitOk(*sdk);
    // The count goes down with each call to this operation: two calls fail with the given text and
    // the third succeeds.
    sdk->FailNext(Operation::GET_RELATED_ACCOUNTS, 2, "server busy");
    std::vector<bool> outcomes;
    for (int i = 0; i < 3; ++i) {
        auto r = Await<std::vector<Account>>([&](auto cb) { sdk->GetRelatedAccounts({}, cb); });
        ASSERT_TRUE(r.has_value());
        outcomes.push_back(r->Ok);
        if (!r->Ok) {
            EXPECT_EQ(r->Error, "server busy");
        }
    }
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false, true}));

    sdk->FailAlways(Operation::CREATE_PLAYER);
    for (int i = 0; i < 3; ++i) {
        auto r = Await<std::string>([&](auto cb) { sdk->CreatePlayer({}, false, cb); });
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(r->Ok);
        // A failed creation hands back no id, and the empty account list below shows that it
        // leaves no account behind either.
        EXPECT_TRUE(r->Value.empty());
    }
    EXPECT_TRUE(sdk->Backend().Accounts().empty());
    sdk->ClearFailures();
    EXPECT_FALSE(CreateActive(*sdk).empty());

    // The operation name is misspelt here. An unknown name throws at once; if it were accepted,
    // the injected failure would match no call and a test relying on it would pass for the wrong
    // reason.
    EXPECT_THROW(sdk->FailNext("GetRelatedAcounts", 1), std::invalid_argument);
}

TEST_F(EmbeddedLiveOpsSdkTest, OfflineCallsWaitForTheNetworkOrFailAfterTheTimeout) {
    // The SDK keeps a callback that reads this variable by reference, so it is declared first and
    // outlives the SDK.
    bool online = true;
    auto sdk = MakeSdk([&] { return online; });
    InitOk(*sdk);
    online = false;
    std::optional<Result<std::vector<Account>>> waited;
    sdk->GetRelatedAccounts({}, [&](auto r) { waited = r; });
    // In the default mode an offline call has no time limit: a full minute passes without an
    // answer or a failure, and the call completes once the network is back.
    loop.AdvanceTime(60000);
    EXPECT_FALSE(waited.has_value());
    online = true;
    loop.AdvanceTime(50);
    ASSERT_TRUE(waited.has_value());
    EXPECT_TRUE(waited->Ok);

    // Failing mode: time-out times attempts of the accepted network settings.
    sdk->SetOfflineBehaviour(OfflineBehaviour::FailAfterTimeout);
    online = false;
    std::optional<Result<Done>> failed;
    sdk->SendCustomEvent(CustomEvent("hit_sheep"), [&](auto r) { failed = r; });
    // The two steps bracket the limit: still waiting after 14000 ms, failed by 14000 + 1100 =
    // 15100 ms. A change to the network settings' time-out or number of attempts must keep their
    // product in that range, or these steps must change too.
    loop.AdvanceTime(14000);
    EXPECT_FALSE(failed.has_value());
    loop.AdvanceTime(1100);
    ASSERT_TRUE(failed.has_value());
    EXPECT_FALSE(failed->Ok);
    online = true;
    // The caller was told that the event failed, so it must not have been recorded as well.
    EXPECT_TRUE(sdk->Backend().Events().empty());
}

TEST_F(EmbeddedLiveOpsSdkTest, EventsAreAppendedAsJsonLines) {
    auto sdk = MakeSdk();
    InitOk(*sdk);
    const std::string id = CreateActive(*sdk);
    // A braced list of pairs that begin with a string becomes a JSON object, so this is
    // {"flock":{"amount":7}}.
    const json state = {{"flock", {{"amount", 7}}}};
    auto session = Await<json>(
        [&](auto cb) { sdk->SendStartSessionEvent(StartSessionEvent::Create(), state, cb); });
    ASSERT_TRUE(session && session->Ok);
    // The session event answers with the player's state, here the one just sent, where a custom
    // event answers with Done.
    EXPECT_EQ(session->Value["flock"]["amount"], 7);

    json params = {{"result", "win"}, {"turns", 12}};
    CustomEvent played("game_played", params);
    params["result"] = "changed";  // the event keeps its own copy
    ASSERT_TRUE(Await<Done>([&](auto cb) { sdk->SendCustomEvent(played, cb); })->Ok);
    ASSERT_TRUE(Await<Done>([&](auto cb) { sdk->SendCustomEvent(CustomEvent("lost_sheep"), cb); })->Ok);
    // An event without a name is refused and leaves no record, which is why three events are
    // counted below: the session start and two custom ones.
    auto bad = Await<Done>([&](auto cb) { sdk->SendCustomEvent(CustomEvent(""), cb); });
    EXPECT_FALSE(bad->Ok);

    auto events = sdk->Backend().Events();
    ASSERT_EQ(events.size(), 3U);
    EXPECT_EQ(events[0]["type"], "start_session");
    EXPECT_EQ(events[1]["name"], "game_played");
    EXPECT_EQ(events[1]["parameters"], (json{{"result", "win"}, {"turns", 12}}));
    // No state was passed with this event, and the stored record says so.
    EXPECT_EQ(events[1]["with_state"], false);
    EXPECT_EQ(events[2]["name"], "lost_sheep");
    // An event made without parameters is stored with an empty object, not null, so readers can
    // treat both kinds alike.
    EXPECT_EQ(events[2]["parameters"], json::object());
    for (const auto& e : events) {
        EXPECT_EQ(e["player_id"], id);
        EXPECT_TRUE(e["received_at"].is_number_integer());
    }

    // The events survive a restart and the list keeps growing in order.
    sdk.reset();
    auto again = MakeSdk();
    InitOk(*again);
    again->SetPlayerId(id);
    ASSERT_TRUE(Await<Done>([&](auto cb) { again->SendCustomEvent(CustomEvent("level_up"), cb); })->Ok);
    std::vector<std::string> names;
    for (const auto& e : again->Backend().Events()) names.push_back(e.value("name", ""));
    // The first entry is the start_session event, which has no name, so value() gives its default.
    // The new event follows the three old ones.
    EXPECT_EQ(names, (std::vector<std::string>{"", "game_played", "lost_sheep", "level_up"}));
}

TEST_F(EmbeddedLiveOpsSdkTest, ConfigurationKeysAreServedAtTheirVersionsInRequestOrder) {
    auto sdk = MakeSdk();
    InitOk(*sdk);
    // Four requests give two answers. The unknown key and the version that is not held are left
    // out without failing the call, so a caller must match answers by key and not by position.
    const std::vector<DownloadRequest> requests = {
        {"winstarspercentsge", 1, false}, {"Missing", 1, false}, {"WinRewardsConfig", 1, false}, {"WinRewardsConfig", 3, false}};
    auto r = Await<std::vector<ConfigurationSetting>>([&](auto cb) { sdk->DownloadConfigurations(requests, cb); });
    ASSERT_TRUE(r && r->Ok);
    ASSERT_EQ(r->Value.size(), 2U);
    EXPECT_EQ(r->Value[0].Key, "winstarspercentsge");
    EXPECT_EQ(r->Value[0].ConfigurationName, "stars_a");
    EXPECT_EQ(r->Value[1].Key, "WinRewardsConfig");
    EXPECT_EQ(r->Value[1].Version, 1);
    ASSERT_EQ(r->Value[1].Records.size(), 2U);
    EXPECT_EQ(r->Value[1].Records[1]["BarNumber"], 2);

    // A key set on the back end is kept across restarts; the seed still wins for its own keys.
    std::string error;
    // The innermost braces make one record object and json::array wraps it, giving
    // [{"$type":"BoardConfig"}].
    ASSERT_TRUE(sdk->Backend().SetConfiguration({"BoardConfig", 1, "board_b", json::array({{{"$type", "BoardConfig"}}})}, error));
    // This replaces the seeded stars_a for now. The next start applies the seed again, so stars_a
    // is served below, while BoardConfig, which the seed lacks, stays.
    ASSERT_TRUE(sdk->Backend().SetConfiguration({"winstarspercentsge", 1, "stars_b", json::array()}, error));
    sdk.reset();
    auto again = MakeSdk();
    InitOk(*again);
    auto after = Await<std::vector<ConfigurationSetting>>([&](auto cb) {
        again->DownloadConfigurations({{"BoardConfig", 1, false}, {"winstarspercentsge", 1, false}}, cb);
    });
    ASSERT_TRUE(after && after->Ok);
    ASSERT_EQ(after->Value.size(), 2U);
    EXPECT_EQ(after->Value[0].ConfigurationName, "board_b");
    EXPECT_EQ(after->Value[1].ConfigurationName, "stars_a");
}

TEST_F(EmbeddedLiveOpsSdkTest, DamagedFilesAreSetAsideAndReadAsAbsent) {
    // One file is JSON cut off in the middle, the other is text under the database's name, so both
    // the JSON reader and the database opening meet damage.
    const std::vector<std::pair<const char*, const char*>> files = {
        {LiveOpsBackend::PLAYERS_FILE, "{\"players\": [ {\"player_id\": "},
        {LiveOpsBackend::DATABASE_FILE, "SQLite format 3? no, just text that is not a database at all........"}};
    // Written before MakeSdk, because the back end reads its folder while it is being constructed;
    // the copies are looked for before Initialize is even called.
    for (const auto& [name, text] : files) WriteText(BackendDir() / name, text);

    Engine::Log::Capture capture;
    auto sdk = MakeSdk();
    for (const auto& [name, text] : files) {
        const auto copies = CorruptCopies(BackendDir(), name);
        ASSERT_EQ(copies.size(), 1U) << name;
        EXPECT_EQ(ReadText(copies[0]), text) << name;  // kept as it was
        EXPECT_TRUE(capture.Contains(name)) << name;
    }
    InitOk(*sdk);
    auto accounts = Await<std::vector<Account>>([&](auto cb) { sdk->GetRelatedAccounts({}, cb); });
    EXPECT_TRUE(accounts->Value.empty());
    EXPECT_TRUE(sdk->Backend().Events().empty());
    EXPECT_EQ(sdk->Backend().Configurations().size(), 3U);  // the seed alone
    // Creating an account and opening the folder once more shows that the replacement database is
    // a working one on disk, not just an empty stand-by in memory.
    CreateActive(*sdk);
    sdk.reset();
    EXPECT_EQ(MakeSdk()->Backend().Accounts().size(), 1U);  // the new database holds
}

TEST_F(EmbeddedLiveOpsSdkTest, MessagesReachTheHandlersOnceMessagingIsUp) {
    auto sdk = MakeSdk();
    std::vector<std::string> got;
    sdk->SetMessageHandlers([&](const Command& c) { got.push_back("cmd:" + c.Name); },
                            [&](const InAppMessage& m) { got.push_back("msg:" + m.OriginalJson); });
    // This message is not kept for later: the final list holds m1 but not m0.
    sdk->DeliverInAppMessage({"m0", "{}"});
    loop.Step(0.016);
    EXPECT_TRUE(got.empty());  // dropped: messaging not initialised

    sdk->InitializeMessaging({});
    sdk->DeliverCommand({"reload", json::object()});
    sdk->DeliverInAppMessage({"m1", R"({"title":"hi"})"});
    // Once messaging is up, deliveries still wait for the next loop step, and then reach the
    // handlers in the order they were made, commands and messages together.
    EXPECT_TRUE(got.empty());
    loop.Step(0.016);
    EXPECT_EQ(got, (std::vector<std::string>{"cmd:reload", R"(msg:{"title":"hi"})"}));
}

TEST_F(EmbeddedLiveOpsSdkTest, DeletingThePlayerRemovesTheAccountAndTheActiveId) {
    auto sdk = MakeSdk();
    InitOk(*sdk);
    const std::string id = CreateActive(*sdk);
    // An empty id stands for the active player, so this deletes the account just created and also
    // clears the active id.
    ASSERT_TRUE(Await<Done>([&](auto cb) { sdk->DeletePlayer("", cb); })->Ok);
    EXPECT_TRUE(sdk->PlayerId().empty());
    EXPECT_FALSE(sdk->Backend().HasPlayer(id));
    EXPECT_FALSE(Await<json>([&](auto cb) { sdk->GetPlayerState(cb); })->Ok);
    // Deleting the same id again is reported as a failure, not as a success with nothing to do.
    EXPECT_FALSE(Await<Done>([&](auto cb) { sdk->DeletePlayer(id, cb); })->Ok);
}

// A pending answer must not outlive the SDK, since callers may capture objects that go away with
// it. The loop goes on running here, and the callback must still not be called.
TEST_F(EmbeddedLiveOpsSdkTest, AnswersPendingWhenTheSdkGoesAwayAreDropped) {
    auto sdk = MakeSdk();
    bool called = false;
    sdk->Initialize(Init(), [&](auto) { called = true; });
    sdk.reset();
    loop.AdvanceTime(100);
    EXPECT_FALSE(called);
}

TEST_F(EmbeddedLiveOpsSdkTest, ACallFromAWorkerThreadAnswersOnTheMainThread) {
    auto sdk = MakeSdk();
    InitOk(*sdk);
    // Stays false if the answer never comes, so the final check covers a lost answer as well as
    // one on the wrong thread.
    bool onMain = false;
    std::thread worker([&] { sdk->GetRelatedAccounts({}, [&](auto) { onMain = loop.IsMainThread(); }); });
    // The worker has ended before the loop moves, so the call itself is over and just the answer
    // is left to run. The join also keeps the two threads from using these locals at the same
    // time.
    worker.join();
    loop.AdvanceTime(50);
    EXPECT_TRUE(onMain);
}
