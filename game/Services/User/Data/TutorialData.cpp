/*
 * Saves the tutorial's step, version and two flags. The in-progress flag and both max step ids are
 * left out, so a newly loaded object has their defaults until they are set.
 */
#include "game/Services/User/Data/TutorialData.h"

#include "game/Services/User/Data/UserRecordJson.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

void to_json(Json& j, const TutorialData& t) {
    j = Json::object();
    j["_tutorialStepId"] = t._tutorialStepId;
    j["_tutorialVersion"] = RecordJson::TextJson(t._tutorialVersion);
    j["_isFeatureActive"] = t._isFeatureActive;
    j["_isFreeStarsGranted"] = t._isFreeStarsGranted;
}

void from_json(const Json& j, TutorialData& t) {
    if (!RecordJson::IsObject(j, "TutorialData")) return;
    // Written straight to the field, not through SetStepId, so loading raises no step event.
    RecordJson::Member(j, "TutorialData", "_tutorialStepId", t._tutorialStepId);
    RecordJson::Member(j, "TutorialData", "_tutorialVersion", t._tutorialVersion);
    RecordJson::Member(j, "TutorialData", "_isFeatureActive", t._isFeatureActive);
    RecordJson::Member(j, "TutorialData", "_isFreeStarsGranted", t._isFreeStarsGranted);
}

}  // namespace QuorvexGames::Ramfold::Services::User::Data
