#include "game/Services/User/Data/UserProfile.h"

#include <sstream>

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

namespace {
constexpr const char* OWNER = "UserProfile";

template <typename T>
ReactivePtr<T> MakeReactive(T value) {
    return std::make_shared<Engine::Reactive::ReactiveProperty<T>>(std::move(value));
}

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

void LogCompleted(const char* member) {
    DebugManager::WriteError(std::string("the saved profile has no \"") + member +
                                 "\"; it starts from the new-player value",
                             "UserData");
}
}  // namespace

UserProfile::UserProfile()
    : _shopItems(std::make_shared<ShopItemLimitData>()),
      _boosterSlotData(std::make_shared<Data::BoosterSlotData>()),
      _boosterItemData(std::make_shared<Data::BoosterItemData>()),
      _tutorial(std::make_shared<TutorialData>()),
      _localPushNotificationData(std::make_shared<Data::LocalPushNotificationData>()) {}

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
    _botLevel = 1;
    _rewards = std::make_shared<std::vector<RewardSaveData>>();
    _totalPlayedGames = MakeReactive(totalPlayedGames);
    _winGames = MakeReactive(winGames);
    _isUserGotFreeSheeps = MakeReactive(false);
}

std::shared_ptr<UserProfile> UserProfile::GetDefaultInstance(const Configs::INewPlayerConfig& config) {
    // The configured level is not used: every player starts at level 1.
    return std::make_shared<UserProfile>(FullTag{}, config.PlayerId(), 1, DEFAULT_NAME, config.Coins(),
                                         DEFAULT_ICON_GUID, config.Stars(), config.SheepCount(),
                                         config.MaxFlockSize(), config.AdsLimit(), config.AdsLimit(), 0, 0, 0);
}

void UserProfile::CompleteMissingParts(const Configs::INewPlayerConfig& defaults) {
    if (!_coins) {
        LogCompleted("Coins");
        _coins = std::make_shared<Wallets::WalletLong>(defaults.Coins());
    }
    _coins->Init();
    if (!_totalStars) _totalStars = std::make_shared<Wallets::WalletInt>(0);
    _totalStars->Init();
    if (!_energy) {
        LogCompleted("Energy");
        _energy = std::make_shared<Wallets::WalletRegenerateInt>(defaults.SheepCount(), defaults.MaxFlockSize());
    }
    _energy->Init();
    if (!_adsLobby) {
        LogCompleted("AdsLobby");
        _adsLobby = std::make_shared<Wallets::WalletInt>(defaults.AdsLimit(), defaults.AdsLimit());
    }
    _adsLobby->Init();
    if (!_levelStars) _levelStars = std::make_shared<Wallets::WalletInt>(0);
    _levelStars->Init();
    if (_levelStarsMinimum > 0) {
        _levelStars->SetAmount(_levelStarsMinimum);
        _levelStarsMinimum = 0;
    }
    if (!_name) _name = MakeReactive(std::string());
    if (!_boosterSlotData) _boosterSlotData = std::make_shared<Data::BoosterSlotData>();
    _boosterSlotData->Init();
    if (!_tutorial) _tutorial = std::make_shared<TutorialData>();
    if (!_boosterItemData) _boosterItemData = std::make_shared<Data::BoosterItemData>();
    if (!_rewards) _rewards = std::make_shared<std::vector<RewardSaveData>>();
    if (!_segmentNumber) _segmentNumber = MakeReactive<std::int32_t>(0);
    if (!_totalPlayedGames) _totalPlayedGames = MakeReactive<std::int64_t>(0);
    if (!_winGames) _winGames = MakeReactive<std::int64_t>(0);
    if (!_shopItems) _shopItems = std::make_shared<ShopItemLimitData>();
    if (!_localPushNotificationData) _localPushNotificationData = std::make_shared<Data::LocalPushNotificationData>();
    if (!_isUserGotFreeSheeps) _isUserGotFreeSheeps = MakeReactive(false);
}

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
