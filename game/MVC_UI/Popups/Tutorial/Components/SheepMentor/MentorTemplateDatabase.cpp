/*
 * Maps mentor ids to template keys and builds the chosen template under a parent node. Callers
 * first ask for the key, then pass it to Instantiate; both report failure through the log and an
 * empty result instead of throwing for an unknown mentor.
 */
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/MentorTemplateDatabase.h"

#include "engine/Scene/NodeObject.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor {

MentorTemplateDatabase::MentorTemplateDatabase(std::vector<MentorTemplateData> mentors,
                                               std::shared_ptr<const Engine::Scene::ComponentRegistry> registry,
                                               Engine::Scene::ViewTemplate::Lookup lookup)
    : _mentors(std::move(mentors)), _registry(std::move(registry)), _lookup(std::move(lookup)) {}

std::shared_ptr<MentorTemplateDatabase> MentorTemplateDatabase::FromAssets(
    const std::shared_ptr<Engine::Assets::AssetSystem>& assets,
    std::shared_ptr<const Engine::Scene::ComponentRegistry> registry) {
    return std::make_shared<MentorTemplateDatabase>(ShippedMentors(), std::move(registry),
                                                    Engine::Scene::TemplateLookup(*assets));
}

std::vector<MentorTemplateData> MentorTemplateDatabase::ShippedMentors() {
    // 0 cheerful, 1 pointing the way, 2 surprised: the moods the step texts call for.
    return {{0, "TutorialMentorHappy"}, {1, "TutorialMentorPointing"}, {2, "TutorialMentorSurprised"}};
}

// Id 1 of the shipped list gives "TutorialMentorPointing"; id 7 is logged and gives an empty key,
// which callers must check.
std::string MentorTemplateDatabase::GetMentorTemplateById(int id) const {
    for (const MentorTemplateData& mentor : _mentors) {
        if (mentor.ID == id) return mentor.Template;
    }
    DebugManager::WriteError("There is no mentor for ID = " + std::to_string(id));
    return {};
}

Engine::Scene::Node* MentorTemplateDatabase::Instantiate(const std::string& key, Engine::Scene::Node& parent) const {
    // An unset lookup is treated like a template that was not found.
    auto document = _lookup ? _lookup(key) : std::nullopt;
    // The document's presence is tested first, because the last check dereferences it.
    if (!document || !_registry || !Engine::Scene::ViewTemplate::IsTemplateDocument(*document)) {
        DebugManager::WriteError("[MentorTemplateDatabase] : There is no mentor template \"" + key + "\"");
        return nullptr;
    }
    // The lookup is passed on so that the build can fetch further templates by key.
    auto built = Engine::Scene::ViewTemplate::Build(*document, key, *_registry, _lookup);
    // Ownership moves to the parent; the returned pointer is a borrowed one and lasts only as long
    // as the node.
    Engine::Scene::Node& made = parent.AddChild(std::move(built.Root));
    made.SetActive(true);
    return &made;
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor
