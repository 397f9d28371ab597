#pragma once

#include <string>

namespace QuorvexGames::Ramfold::Services::Configs {

// Mentor of a tutorial step (item interface).
class ITutorialMentor {
public:
    virtual ~ITutorialMentor() = default;

    virtual int MentorId() const = 0;  // which mentor picture
    virtual float MentorYPosition() const = 0;
    virtual std::string MentorText() const = 0;  // speech-bubble text
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
