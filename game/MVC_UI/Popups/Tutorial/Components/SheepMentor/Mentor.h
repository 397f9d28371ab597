#pragma once

#include <string>

#include "engine/Scene/Node.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Graphic.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor {

// The root of a mentor template: the sheep and its speech bubble.
class Mentor : public Engine::Scene::Component {
public:
    static constexpr const char* TUTORIAL_OUT_TRIGGER = "tutorialOut";

    void Init() { _rectTransform = &GetNode(); }
    void HideMentor();
    void SetBubbleText(const std::string& text);
    void SetMentorPosition(Engine::Scene::Vec2 anchored);

    // Set by the template.
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animator;
    Engine::Scene::ComponentRef<Engine::UI::Text> _bubbleText;

private:
    Engine::Scene::Node* _rectTransform = nullptr;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor
