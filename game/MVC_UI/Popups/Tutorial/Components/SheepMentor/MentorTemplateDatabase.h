#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/AssetSystem.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/Node.h"
#include "engine/Scene/ViewTemplate.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor {

struct MentorTemplateData {
    int ID = 0;
    std::string Template;  // a view template key
};

// The mentor templates by id, and the means to build one at once under a panel.
class MentorTemplateDatabase {
public:
    MentorTemplateDatabase(std::vector<MentorTemplateData> mentors,
                           std::shared_ptr<const Engine::Scene::ComponentRegistry> registry,
                           Engine::Scene::ViewTemplate::Lookup lookup);
    // The shipped mentors, read from the asset system's content; it must outlive the database.
    static std::shared_ptr<MentorTemplateDatabase> FromAssets(const std::shared_ptr<Engine::Assets::AssetSystem>& assets,
                                                              std::shared_ptr<const Engine::Scene::ComponentRegistry> registry);
    static std::vector<MentorTemplateData> ShippedMentors();

    // The template key of the first entry with the id; empty (logged) without one.
    std::string GetMentorTemplateById(int id) const;
    // The new mentor's root under parent, or null (logged).
    Engine::Scene::Node* Instantiate(const std::string& key, Engine::Scene::Node& parent) const;

private:
    std::vector<MentorTemplateData> _mentors;
    std::shared_ptr<const Engine::Scene::ComponentRegistry> _registry;
    Engine::Scene::ViewTemplate::Lookup _lookup;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor
