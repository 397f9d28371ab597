/*
 * Holds the mentor's state for SheepMentorView, with each setter calling ModelUpdated after its
 * change.
 */
#pragma once

#include <string>

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor {

// Which mentor speaks, how high on the panel, and what it says.
class SheepMentorModel : public BaseUIModel {
public:
    // Makes the view remove its current mentor without building another.
    static constexpr int NO_MENTOR_ID = -1;

    SheepMentorModel() = default;
    // Sets all three values without a notice, whereas three setter calls would give three.
    SheepMentorModel(int mentorId, float mentorYPos, std::string bubbleText)
        : _mentorId(mentorId), _mentorYPos(mentorYPos), _bubbleText(std::move(bubbleText)) {}

    int MentorId() const { return _mentorId; }
    void MentorId(int id) {
        _mentorId = id;
        ModelUpdated();
    }
    float MentorYPos() const { return _mentorYPos; }
    void MentorYPos(float y) {
        _mentorYPos = y;
        ModelUpdated();
    }
    const std::string& BubbleText() const { return _bubbleText; }
    void BubbleText(std::string text) {
        _bubbleText = std::move(text);
        ModelUpdated();
    }

private:
    int _mentorId = NO_MENTOR_ID;
    // Used as the anchored Y; the view sets X to 0.
    float _mentorYPos = 0.0F;
    std::string _bubbleText;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor
