/*
 * Builds a player's profile, repairs a saved one, reconciles it with the back end's player state
 * and converts it to and from JSON. A saved record goes through from_json, which leaves unread
 * parts null; Init then creates those parts, overlays the back end's values and subscribes the
 * mirrors, in that order. After that, a change to a watched value is copied into the player state
 * and sent by Mirror. Both the restore and the mirrors depend on _liveOps, which Init sets, so
 * before Init nothing reaches the back end.
 */
#include "game/Services/User/Data/UserProfile.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "game/CoreUtilities/Constants.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/LiveOps/PlayerData.h"
#include "game/Services/User/Data/UserRecordJson.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

namespace {
constexpr const char* OWNER = "UserProfile";

// T is deduced from the argument, so a bare 0 would make an int property. CompleteParts names the
// type explicitly where the member is 64 bits wide.
template <typename T>
ReactivePtr<T> MakeReactive(T value) {
    return std::make_shared<Engine::Reactive::ReactiveProperty<T>>(std::move(value));
}

// Accepts a null pointer so that ToString also works on a profile whose parts have not been
// completed yet.
template <typename P>
std::string Shown(const P& reactive) {
    if (!reactive) return "(null)";
    std::ostringstream out;
    out << reactive->Value();
    return out.str();
}

template <typename W>
std::string ShownAmount(const std::shared_ptr<W>& wallet) {
    return wallet ? std::to_string(wallet->GetAmount()) : "(null)";
}

// Used just for coins, energy and lobby ads, whose replacement changes what the player owns. The
// other absent parts are created without a log line.
void LogCompleted(const char* member) {
    DebugManager::WriteError(std::string("the saved profile has no \"") + member +
                                 "\"; it starts from the new-player value",
                             "UserData");
}

// Leaves CompleteParts midway: if energy is the missing part, coins and total stars have already
// been completed when this throws.
[[noreturn]] void ThrowIncomplete(const char* member) {
    throw std::runtime_error(std::string("the saved profile has no \"") + member +
                             "\" and no new-player values were given");
}

// Kept as 64-bit so that a back-end value is compared at full width before it is cast down to 32
// bits.
constexpr std::int64_t INT32_TOP = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t INT64_TOP = std::numeric_limits<std::int64_t>::max();
// One past the last step: the tutorial is finished.
constexpr std::int64_t TUTORIAL_STEP_TOP = CoreUtilities::Constants::TutorialStepIds::STEP_GAME_BOOSTER_USAGE + 1;

// Only logs. The caller returns false itself, and that is what keeps the device's value.
void RefuseValue(std::string_view member, const std::string& value, const std::string& allowed) {
    DebugManager::WriteError("[UserProfile] : the back end's \"" + std::string(member) + "\" " + value + " is not " +
                             allowed + "; it is refused and the device's value is kept");
}

// Whether the restore may take the back end's value: it arrived usable (a
// wrong type was logged when it was read) and lies in what the profile holds.
bool Accept(const LiveOps::IPlayerData& player, std::string_view member, std::int64_t value, std::int64_t lo,
            std::int64_t hi) {
    // Tested before the range, so a value that did not arrive is rejected without a second log
    // line about its contents.
    if (!player.IsReceived(member)) return false;
    // Both ends are included: with 1 to INT32_TOP, level 1 passes and level 0 is refused.
    if (value >= lo && value <= hi) return true;
    RefuseValue(member, std::to_string(value), "within " + std::to_string(lo) + " to " + std::to_string(hi));
    return false;
}

// Judges the list as a whole: one bad slot refuses all of them, so the device's slots are never
// partly overwritten. An empty list that was received passes, and the caller decides what to do
// with it.
bool AcceptSlots(const LiveOps::IPlayerData& player, const std::vector<LiveOps::IPlayerData::BoosterSlot>& slots) {
    constexpr std::string_view member = "boosters.booster_slots";
    if (!player.IsReceived(member)) return false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Compares each slot with those before it. For ids 0, 1, 0 the third slot finds the first
        // and the list is refused; for the first slot the range is empty, so it cannot count as
        // repeated.
        const bool repeated = std::any_of(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(i),
                                          [&](const auto& other) { return other.Id == slots[i].Id; });
        if (slots[i].Id < 0 || repeated) {
            RefuseValue(member, "with slot id " + std::to_string(slots[i].Id), "a list of distinct slot ids from 0");
            return false;
        }
    }
    return true;
}

// All or nothing, like AcceptSlots. An amount of 0 is valid; a negative id or amount refuses the
// whole list.
bool AcceptItems(const LiveOps::IPlayerData& player, const std::vector<LiveOps::IPlayerData::BoosterItem>& items) {
    constexpr std::string_view member = "inventory.booster_inventory";
    if (!player.IsReceived(member)) return false;
    for (const auto& item : items) {
        if (item.BoosterID < 0 || item.Amount < 0) {
            RefuseValue(member, "with booster " + std::to_string(item.BoosterID) + " x " + std::to_string(item.Amount),
                        "a list of boosters and amounts from 0");
            return false;
        }
    }
    return true;
}

// The state names the account (its player id), so error lines show it only
// where information logs are on.
std::string PlayerStateText(const LiveOps::IPlayerData& player) {
    if (!DebugManager::EnableLogs) return "(hidden)";
    // The JSON dump is taken from the concrete PlayerData, so any other implementation of the
    // interface yields just its type name.
    if (const auto* data = dynamic_cast<const LiveOps::PlayerData*>(&player)) return data->ToJson().dump();
    return "IPlayerData";
}
}  // namespace

// Creates the record parts that can start empty. Wallets and reactive values stay null, and that
// null is how HasRequiredParts and CompleteParts recognise what a saved record did not supply.
UserProfile::UserProfile()
    : _shopItems(std::make_shared<ShopItemLimitData>()),
      _boosterSlotData(std::make_shared<Data::BoosterSlotData>()),
      _boosterItemData(std::make_shared<Data::BoosterItemData>()),
      _tutorial(std::make_shared<TutorialData>()),
      _localPushNotificationData(std::make_shared<Data::LocalPushNotificationData>()) {}

// Public so that make_shared can call it, while the private FullTag type marks it as meant for use
// inside the class. It delegates to the reading constructor first, so the members are assigned in
// the body: a delegating constructor cannot have other initializers.
UserProfile::UserProfile(FullTag, std::optional<std::string> userId, std::int32_t level, std::string name,
                         std::int64_t coins, std::string iconId, std::int32_t stars, std::int32_t energy,
                         std::int32_t energyLimit, std::int32_t adsLobby, std::int32_t adsLobbyLimit,
                         std::int64_t totalPlayedGames, std::int64_t winGames, std::int32_t segmentNumber)
    : UserProfile() {
    _userId = std::move(userId);
    _level = level;
    _levelStars = std::make_shared<Wallets::WalletInt>(0);
    _name = MakeReactive(std::move(name));
    _coins = std::make_shared<Wallets::WalletLong>(coins);
    _totalStars = std::make_shared<Wallets::WalletInt>(stars);
    _energy = std::make_shared<Wallets::WalletRegenerateInt>(energy, energyLimit);
    _iconGuid = MakeReactive(std::move(iconId));
    _adsLobby = std::make_shared<Wallets::WalletInt>(adsLobby, adsLobbyLimit);
    _segmentNumber = MakeReactive(segmentNumber);
    // A new player starts at bot level 1, while a record read without this member keeps the
    // field's initial 0.
    _botLevel = 1;
    _rewards = std::make_shared<std::vector<RewardSaveData>>();
    _totalPlayedGames = MakeReactive(totalPlayedGames);
    _winGames = MakeReactive(winGames);
    _isUserGotFreeSheeps = MakeReactive(false);
}

// Lobby ads start full, with AdsLimit passed as both amount and limit. Energy starts at SheepCount
// with MaxFlockSize as its limit. The last three zeros are games played, games won and segment
// number.
std::shared_ptr<UserProfile> UserProfile::GetDefaultInstance(const Configs::INewPlayerConfig& config) {
    // The configured level is not used: every player starts at level 1.
    return std::make_shared<UserProfile>(FullTag{}, config.PlayerId(), 1, DEFAULT_NAME, config.Coins(),
                                         DEFAULT_ICON_GUID, config.Stars(), config.SheepCount(),
                                         config.MaxFlockSize(), config.AdsLimit(), config.AdsLimit(), 0, 0, 0);
}

// A reference always gives a non-null pointer, so this route never reaches ThrowIncomplete. It
// neither restores from the back end nor subscribes mirrors.
void UserProfile::CompleteMissingParts(const Configs::INewPlayerConfig& defaults) { CompleteParts(&defaults); }

// Replaces only null parts, so values that were loaded survive and a second call does not reset
// them. Coins, energy and lobby ads need `defaults`; the rest have neutral start values and never
// throw.
void UserProfile::CompleteParts(const Configs::INewPlayerConfig* defaults) {
    if (!_coins) {
        // Must precede the log and the dereference below, since `defaults` may be null when the
        // caller expects the record to be complete.
        if (defaults == nullptr) ThrowIncomplete("Coins");
        LogCompleted("Coins");
        _coins = std::make_shared<Wallets::WalletLong>(defaults->Coins());
    }
    // Runs for a loaded wallet as well as a new one; each wallet here is initialised before the
    // mirrors subscribe to its OnChange.
    _coins->Init();
    if (!_totalStars) _totalStars = std::make_shared<Wallets::WalletInt>(0);
    _totalStars->Init();
    if (!_energy) {
        if (defaults == nullptr) ThrowIncomplete("Energy");
        LogCompleted("Energy");
        _energy = std::make_shared<Wallets::WalletRegenerateInt>(defaults->SheepCount(), defaults->MaxFlockSize());
    }
    _energy->Init();
    if (!_adsLobby) {
        if (defaults == nullptr) ThrowIncomplete("AdsLobby");
        LogCompleted("AdsLobby");
        _adsLobby = std::make_shared<Wallets::WalletInt>(defaults->AdsLimit(), defaults->AdsLimit());
    }
    _adsLobby->Init();
    if (!_levelStars) _levelStars = std::make_shared<Wallets::WalletInt>(0);
    _levelStars->Init();
    // A one-time transfer that replaces the level stars instead of adding to them. With a minimum
    // of 7 and 3 level stars, SetAmount is given 7. Zeroing the field means the next save stores
    // 0, so the next load does not overwrite later progress. It comes after the wallet's creation
    // and Init because it calls SetAmount.
    if (_levelStarsMinimum > 0) {
        _levelStars->SetAmount(_levelStarsMinimum);
        _levelStarsMinimum = 0;
    }
    // A lost name becomes empty here; DEFAULT_NAME is used only for a new player.
    if (!_name) _name = MakeReactive(std::string());
    if (!_boosterSlotData) _boosterSlotData = std::make_shared<Data::BoosterSlotData>();
    _boosterSlotData->Init();
    if (!_tutorial) _tutorial = std::make_shared<TutorialData>();
    if (!_boosterItemData) _boosterItemData = std::make_shared<Data::BoosterItemData>();
    if (!_rewards) _rewards = std::make_shared<std::vector<RewardSaveData>>();
    // The types are spelled out so that the new properties match the members' 32-bit and 64-bit
    // types.
    if (!_segmentNumber) _segmentNumber = MakeReactive<std::int32_t>(0);
    if (!_totalPlayedGames) _totalPlayedGames = MakeReactive<std::int64_t>(0);
    if (!_winGames) _winGames = MakeReactive<std::int64_t>(0);
    if (!_shopItems) _shopItems = std::make_shared<ShopItemLimitData>();
    if (!_localPushNotificationData) _localPushNotificationData = std::make_shared<Data::LocalPushNotificationData>();
    if (!_isUserGotFreeSheeps) _isUserGotFreeSheeps = MakeReactive(false);
}

// The single path for sending one change. It looks up the player state on each call instead of
// keeping it, and runs `copy` before returning, so a callback may capture local references. Each
// call sends once, even if `copy` found no section to write to.
template <typename Copy>
void UserProfile::Mirror(Copy&& copy) {
    if (!_liveOps) return;
    const auto player = _liveOps->GetPlayer();
    if (!player) return;
    copy(*player);
    _liveOps->WritePlayerDataToBackend();
}

// The level is a plain number with no event of its own to subscribe to, so it is mirrored here
// instead of in SubscribeMirrors. Setting the same level still sends it, but LevelChanged is
// raised only on a real change, after the player state has been updated.
void UserProfile::SetLevel(std::int32_t value) {
    const bool changed = _level != value;
    _level = value;
    Mirror([this](LiveOps::IPlayerData& p) { CopyLevel(p); });
    if (changed) _levelChanged.Raise();
}

// The pointer is replaced even when the contents match, but the event is raised only for a
// difference. Rewards are saved on the device and are not mirrored.
void UserProfile::SetRewards(std::shared_ptr<std::vector<RewardSaveData>> value) {
    // Null and an empty list count as the same, so going from null to an empty list raises
    // nothing. Passing back the very vector already held also counts as the same, even if it was
    // edited in place; a change is announced only through a different vector.
    const bool same = value == _rewards || (value && _rewards && *value == *_rewards) ||
                      (!_rewards && value && value->empty()) || (!value && _rewards && _rewards->empty());
    _rewards = std::move(value);
    if (!same) _rewardsChanged.Raise();
}

// _liveOps is stored first because the restore and Mirror both read it. With a null client the
// parts are still completed and the subscriptions made, but nothing is restored or sent.
void UserProfile::Init(std::shared_ptr<LiveOps::ILiveOpsService> liveOps, const Configs::INewPlayerConfig* defaults) {
    _liveOps = liveOps;
    // Creating the absent parts up front (also those the restore writes, like the match counters)
    // leaves nothing for the restore or the mirrors to find missing.
    CompleteParts(defaults);
    // Comes before SubscribeMirrors so that, on a first Init, restoring the wallets and counters
    // does not send the state once for each value.
    InitLocalDataFromKinoa(liveOps);
    SubscribeMirrors();
}

void UserProfile::InitLocalDataFromKinoa(const std::shared_ptr<LiveOps::ILiveOpsService>& liveOps) {
    const auto player = liveOps ? liveOps->GetPlayer() : nullptr;
    // Needs the client passed in for reading and the stored one for writing, so calling this
    // before Init has set _liveOps changes nothing.
    if (!_liveOps || !_liveOps->GetPlayer() || !player) return;

    // The flock's maximum size tells whether the account holds a real state: absent or 0 means the
    // device wins entirely. Past this check `flock` is not null, which the later uses of it rely
    // on. A negative size does get past, but is refused by its own range check below.
    const auto flock = player->GetFlock();
    const std::int64_t maxSize = flock ? flock->GetMaxSize() : 0;
    const bool sizeGiven = flock && player->IsReceived("flock.max_size");
    if (!sizeGiven || maxSize == 0) {
        // A fresh back-end account knows nothing of this device's progress: keep all of it and hand
        // it to the account, so the next start does not restore the account's start values over it.
        // Only an account made just now may lack a flock; an older one without it has lost its state.
        if (_liveOps->IsNewUser()) {
            DebugManager::WriteLog("The new back-end account has no player state yet; it takes the device's.");
        } else {
            DebugManager::WriteError("kinoaPlayerData is NUll kinoaPlayerData = " + PlayerStateText(*player) + " :: " +
                                     "or kinoaPlayerData.Flock.MaxSize is 0 = " + std::to_string(maxSize));
        }
        // Runs for new and older accounts alike; the branches above differ only in how the case is
        // logged.
        CopyAllToPlayerState(*player);
        _liveOps->WritePlayerDataToBackend();
        DebugManager::WriteLog(ToString());
        return;
    }

    // Each value is taken on its own; one the profile cannot hold leaves the device's, and the
    // back end is then handed the device's record so it never offers that value again.
    bool kept = false;
    // Applies Accept and remembers any failure in `kept`. A value that was not received counts as
    // a failure too, so a single gap is enough to have the device's record sent at the end.
    const auto take = [&](std::string_view member, std::int64_t value, std::int64_t lo, std::int64_t hi) {
        const bool ok = Accept(*player, member, value, lo, hi);
        kept = kept || !ok;
        return ok;
    };

    if (const auto tutorial = player->GetTutorialData();
        tutorial && take("tutorial.step_id", tutorial->GetStepId(), 0, TUTORIAL_STEP_TOP))
        _tutorial->SetStepId(tutorial->GetStepId());
    if (const auto progression = player->GetProgression()) {
        // The names cross over here: "bar_stars" feeds _levelStars, while "level_stars" below
        // feeds _totalStars. A received 0 is valid but not applied, so the device's bar stars stay
        // unless the total turns out to be 0.
        if (take("progression.bar_stars", progression->GetLevelStars(), 0, INT32_TOP) && progression->GetLevelStars() > 0)
            _levelStars->SetAmount(static_cast<std::int32_t>(progression->GetLevelStars()));
        if (take("progression.level_stars", progression->GetTotalStars(), 0, INT32_TOP))
            _totalStars->SetAmount(static_cast<std::int32_t>(progression->GetTotalStars()));
        // SetLevel mirrors at once, so the level is sent in the middle of the restore. CopyLevel
        // writes only the level, so the values still to be read from the player state are
        // untouched.
        if (take("progression.level", progression->GetLevel(), 1, INT32_TOP))
            SetLevel(static_cast<std::int32_t>(progression->GetLevel()));
    } else {
        // Without a progression section the device's level and stars stand, and its record is sent
        // back below.
        kept = true;
    }
    // A player without total stars can have no bar progress. If the device holds 4 bar stars and
    // the back end gives 0, they stay with a total of 12 but are cleared with a total of 0.
    if (_totalStars->GetAmount() == 0) _levelStars->SetAmount(0);

    if (const auto inventory = player->GetInventory()) {
        // The wallet's own limit bounds what is taken: with a limit of 500, a back-end value of
        // 600 is refused, not cut to 500. The no-limit marker is swapped for the largest 64-bit
        // value because it is not itself an upper bound.
        const std::int64_t limit = _coins->GetLimit();
        if (take("inventory.coins", inventory->GetCoins(), 0, limit == Wallets::WalletLong::_noLimit ? INT64_TOP : limit))
            _coins->SetAmount(inventory->GetCoins());
    }
    if (take("flock.amount", flock->GetAmount(), 0, INT32_TOP))
        _energy->SetAmount(static_cast<std::int32_t>(flock->GetAmount()));
    // The lower bound is 1 because a size of 0 has already been handled above as an account
    // without state.
    if (take("flock.max_size", maxSize, 1, INT32_TOP)) _energy->SetNewLimit(static_cast<std::int32_t>(maxSize));
    if (const auto statistic = player->GetStatisticData()) {
        if (take("statistic.win_games", statistic->GetWinGames(), 0, INT64_TOP))
            _winGames->SetValue(statistic->GetWinGames());
        if (take("statistic.total_played_games", statistic->GetTotalPlayedGames(), 0, INT64_TOP))
            _totalPlayedGames->SetValue(statistic->GetTotalPlayedGames());
    }
    // An empty list leaves the device's slots and stacks.
    if (const auto boosters = player->GetBoosterData()) {
        const auto& slots = boosters->GetBoosterSlots();
        // Lists have their own check instead of `take`, so a refusal has to set `kept` here.
        if (!AcceptSlots(*player, slots)) {
            kept = true;
        } else if (!slots.empty()) {
            _boosterSlotData->InitBoosterSlotsFromKinoa(slots);
        }
    }
    if (const auto inventory = player->GetInventory()) {
        const auto& items = inventory->GetBoostersInventories();
        if (!AcceptItems(*player, items)) {
            kept = true;
        } else if (!items.empty()) {
            _boosterItemData->InitBoosterItemFromKinoa(items);
        }
    }

    // Sent after every value has been settled, so the record mixes both sides. If level 9 was
    // accepted and coins of -5 were refused while the device holds 300, the back end receives
    // level 9 and 300 coins.
    if (kept) {
        CopyAllToPlayerState(*player);
        _liveOps->WritePlayerDataToBackend();
    }
    DebugManager::WriteLog(ToString());
}

// Old subscriptions are dropped first, so a repeated Init does not send each change twice. The
// handlers attach to the objects held now: a part replaced later through a setter is watched only
// after another Init. They capture `this` without owning it, so the subscriptions must not outlive
// the profile.
void UserProfile::SubscribeMirrors() {
    _mirrorEvents.clear();
    _mirrorValues.Clear();
    // Events carry no value, so these handlers read the current one from the member through a Copy
    // method. The reactive properties below pass the new value to the handler instead.
    _mirrorEvents.push_back(_boosterSlotData->BoosterSlotsChanged().Subscribe([this] {
        Mirror([this](LiveOps::IPlayerData& p) {
            // Counts slot changes, not open slots.
            p.SetUnlockedBoosterSlots(p.GetUnlockedBoosterSlots() + 1);
            CopyBoosterSlots(p);
        });
    }));
    _mirrorEvents.push_back(_boosterItemData->BoosterItemChanged().Subscribe(
        [this] { Mirror([this](LiveOps::IPlayerData& p) { CopyBoosterItems(p); }); }));
    _mirrorEvents.push_back(_tutorial->TutorialStepIdChanged().Subscribe(
        [this] { Mirror([this](LiveOps::IPlayerData& p) { CopyTutorialStep(p); }); }));
    // Capturing `name` by reference works because Mirror runs the callback before it returns.
    _mirrorValues.Add(_name->Subscribe([this](const std::string& name) {
        Mirror([&name](LiveOps::IPlayerData& p) { p.SetName(name); });
    }));
    _mirrorEvents.push_back(
        _coins->OnChange().Subscribe([this] { Mirror([this](LiveOps::IPlayerData& p) { CopyCoins(p); }); }));
    _mirrorEvents.push_back(_totalStars->OnChange().Subscribe(
        [this] { Mirror([this](LiveOps::IPlayerData& p) { CopyTotalStars(p); }); }));
    _mirrorEvents.push_back(_levelStars->OnChange().Subscribe(
        [this] { Mirror([this](LiveOps::IPlayerData& p) { CopyLevelStars(p); }); }));
    // One handler covers both amount and limit, since CopyFlock writes the two together.
    _mirrorEvents.push_back(
        _energy->OnChange().Subscribe([this] { Mirror([this](LiveOps::IPlayerData& p) { CopyFlock(p); }); }));
    _mirrorValues.Add(_segmentNumber->Subscribe([this](const std::int32_t& number) {
        Mirror([number](LiveOps::IPlayerData& p) { p.SetSegmentNumber(number); });
    }));
    // The statistic section may be absent, in which case the count is not stored in the player
    // state.
    _mirrorValues.Add(_totalPlayedGames->Subscribe([this](const std::int64_t& played) {
        Mirror([played](LiveOps::IPlayerData& p) {
            if (const auto statistic = p.GetStatisticData()) statistic->SetTotalPlayedGames(played);
        });
    }));
    _mirrorValues.Add(_winGames->Subscribe([this](const std::int64_t& won) {
        Mirror([won](LiveOps::IPlayerData& p) {
            if (const auto statistic = p.GetStatisticData()) statistic->SetWinGames(won);
        });
    }));
}

// Only fills the player state; the caller must follow with WritePlayerDataToBackend. A null part
// or section is skipped, leaving what the state already had. The counter of slot changes is not
// touched.
void UserProfile::CopyAllToPlayerState(LiveOps::IPlayerData& player) const {
    CopyLevel(player);
    if (_name) player.SetName(_name->Value());
    if (_segmentNumber) player.SetSegmentNumber(_segmentNumber->Value());
    CopyCoins(player);
    CopyTotalStars(player);
    CopyLevelStars(player);
    CopyFlock(player);
    CopyTotalPlayedGames(player);
    CopyWinGames(player);
    CopyBoosterSlots(player);
    CopyTutorialStep(player);
    CopyBoosterItems(player);
}

void UserProfile::CopyLevel(LiveOps::IPlayerData& player) const {
    if (const auto progression = player.GetProgression()) progression->SetLevel(_level);
}

// The limit travels with the amount, so the two in the player state always come from the same
// wallet.
void UserProfile::CopyCoins(LiveOps::IPlayerData& player) const {
    const auto inventory = player.GetInventory();
    if (!inventory || !_coins) return;
    inventory->SetCoins(_coins->GetAmount());
    inventory->SetCoinsLimit(_coins->GetLimit());
}

void UserProfile::CopyTotalStars(LiveOps::IPlayerData& player) const {
    if (const auto progression = player.GetProgression(); progression && _totalStars)
        progression->SetTotalStars(_totalStars->GetAmount());
}

void UserProfile::CopyLevelStars(LiveOps::IPlayerData& player) const {
    if (const auto progression = player.GetProgression(); progression && _levelStars)
        progression->SetLevelStars(_levelStars->GetAmount());
}

// The energy limit becomes the flock's maximum size. A limit above 0 is also what makes the next
// restore treat the account as having a state.
void UserProfile::CopyFlock(LiveOps::IPlayerData& player) const {
    const auto flock = player.GetFlock();
    if (!flock || !_energy) return;
    flock->SetAmount(_energy->GetAmount());
    flock->SetMaxSize(_energy->GetLimit());
}

void UserProfile::CopyTotalPlayedGames(LiveOps::IPlayerData& player) const {
    if (const auto statistic = player.GetStatisticData(); statistic && _totalPlayedGames)
        statistic->SetTotalPlayedGames(_totalPlayedGames->Value());
}

void UserProfile::CopyWinGames(LiveOps::IPlayerData& player) const {
    if (const auto statistic = player.GetStatisticData(); statistic && _winGames)
        statistic->SetWinGames(_winGames->Value());
}

// Rebuilds the complete list of ids and open flags and replaces the stored one, so a slot gone
// from the device also goes from the player state.
void UserProfile::CopyBoosterSlots(LiveOps::IPlayerData& player) const {
    const auto boosters = player.GetBoosterData();
    if (!boosters || !_boosterSlotData) return;
    std::vector<LiveOps::IPlayerData::BoosterSlot> slots;
    for (const auto& slot : _boosterSlotData->GetBoosterSlots()) slots.push_back({slot->ID(), slot->IsOpen()});
    boosters->SetBoosterSlots(std::move(slots));
}

void UserProfile::CopyTutorialStep(LiveOps::IPlayerData& player) const {
    if (const auto tutorial = player.GetTutorialData(); tutorial && _tutorial) tutorial->SetStepId(_tutorial->StepId());
}

// Replaces the whole list of stacks, in the same way as CopyBoosterSlots.
void UserProfile::CopyBoosterItems(LiveOps::IPlayerData& player) const {
    const auto inventory = player.GetInventory();
    if (!inventory || !_boosterItemData) return;
    std::vector<LiveOps::IPlayerData::BoosterItem> items;
    for (const auto& item : _boosterItemData->BoosterItems()) items.push_back({item->ID(), item->Amount()});
    inventory->SetBoostersInventories(std::move(items));
}

// Works at any stage of completion: null parts print as "(null)" and a missing user id as empty
// text. The last line has no line break.
std::string UserProfile::ToString() const {
    std::string text = "UserProfile info =>>\n";
    text += "UserId = " + _userId.value_or("") + "\n";
    text += "Name = " + Shown(_name) + "\n";
    text += "IconGUID = " + Shown(_iconGuid) + "\n";
    text += "Energy = " + ShownAmount(_energy) + "\n";
    text += "Ads = " + ShownAmount(_adsLobby) + "\n";
    text += "Segment = " + Shown(_segmentNumber) + "\n";
    text += "Level = " + std::to_string(_level) + "\n";
    text += "Stars = " + ShownAmount(_totalStars) + "\n";
    text += "LevelBarStars = " + ShownAmount(_levelStars);
    return text;
}

// Each key is written even when its part is null. The keys must match those in from_json, or a
// saved value is lost on the next load. The client, the events and the subscriptions are runtime
// state and are left out.
void to_json(Json& j, const UserProfile& p) {
    j = Json::object();
    j["UserId"] = RecordJson::TextJson(p._userId);
    j["Level"] = p._level;
    j["BotLevel"] = p._botLevel;
    j["LevelStarsMinimum"] = p._levelStarsMinimum;
    j["SegmentNumber"] = RecordJson::ReactiveJson(p._segmentNumber);
    j["Name"] = RecordJson::ReactiveJson(p._name);
    j["IconGUID"] = RecordJson::ReactiveJson(p._iconGuid);
    j["TotalStars"] = RecordJson::OptionalJson(p._totalStars);
    j["LevelStars"] = RecordJson::OptionalJson(p._levelStars);
    j["Coins"] = RecordJson::OptionalJson(p._coins);
    j["AdsLobby"] = RecordJson::OptionalJson(p._adsLobby);
    j["Energy"] = RecordJson::OptionalJson(p._energy);
    j["Rewards"] = RecordJson::OptionalJson(p._rewards);
    j["ShopItems"] = RecordJson::OptionalJson(p._shopItems);
    j["BoosterSlotData"] = RecordJson::OptionalJson(p._boosterSlotData);
    j["BoosterItemData"] = RecordJson::OptionalJson(p._boosterItemData);
    j["TotalPlayedGames"] = RecordJson::ReactiveJson(p._totalPlayedGames);
    j["WinGames"] = RecordJson::ReactiveJson(p._winGames);
    j["Tutorial"] = RecordJson::OptionalJson(p._tutorial);
    j["LocalPushNotificationData"] = RecordJson::OptionalJson(p._localPushNotificationData);
    j["IsUserGotFreeSheeps"] = RecordJson::ReactiveJson(p._isUserGotFreeSheeps);
}

// A value that is not an object leaves the profile as constructed. Parts that stay null are not
// repaired here; that is left to CompleteParts, which needs the new-player values.
void from_json(const Json& j, UserProfile& p) {
    if (!RecordJson::IsObject(j, OWNER)) return;
    RecordJson::Member(j, OWNER, "UserId", p._userId);
    RecordJson::Member(j, OWNER, "Level", p._level);
    RecordJson::Member(j, OWNER, "BotLevel", p._botLevel);
    RecordJson::Member(j, OWNER, "LevelStarsMinimum", p._levelStarsMinimum);
    RecordJson::Reactive(j, OWNER, "SegmentNumber", p._segmentNumber);
    RecordJson::Reactive(j, OWNER, "Name", p._name);
    RecordJson::Reactive(j, OWNER, "IconGUID", p._iconGuid);
    RecordJson::Object(j, OWNER, "TotalStars", p._totalStars);
    RecordJson::Object(j, OWNER, "LevelStars", p._levelStars);
    RecordJson::Object(j, OWNER, "Coins", p._coins);
    RecordJson::Object(j, OWNER, "AdsLobby", p._adsLobby);
    RecordJson::Object(j, OWNER, "Energy", p._energy);
    // Collected in a local list and stored only if Array reports success, so a failed read leaves
    // _rewards as it was instead of half filled.
    std::vector<RewardSaveData> rewards;
    if (RecordJson::Array<RewardSaveData>(j, OWNER, "Rewards", [&rewards](const Json& e) {
            RewardSaveData reward;
            from_json(e, reward);
            rewards.push_back(std::move(reward));
        }))
        p._rewards = std::make_shared<std::vector<RewardSaveData>>(std::move(rewards));
    RecordJson::Object(j, OWNER, "ShopItems", p._shopItems);
    RecordJson::Object(j, OWNER, "BoosterSlotData", p._boosterSlotData);
    RecordJson::Object(j, OWNER, "BoosterItemData", p._boosterItemData);
    RecordJson::Reactive(j, OWNER, "TotalPlayedGames", p._totalPlayedGames);
    RecordJson::Reactive(j, OWNER, "WinGames", p._winGames);
    RecordJson::Object(j, OWNER, "Tutorial", p._tutorial);
    RecordJson::Object(j, OWNER, "LocalPushNotificationData", p._localPushNotificationData);
    RecordJson::Reactive(j, OWNER, "IsUserGotFreeSheeps", p._isUserGotFreeSheeps);
}

}  // namespace QuorvexGames::Ramfold::Services::User::Data
