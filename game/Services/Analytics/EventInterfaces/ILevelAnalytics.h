/*
 * Level events identified by text; start, finish and skip take an ID, while progress takes a level
 * name and a float.
 */
#pragma once

#include <string_view>

namespace QuorvexGames::Ramfold::Services::Analytics {

class ILevelAnalytics {
public:
    virtual ~ILevelAnalytics() = default;
    virtual void StartLevel(std::string_view levelID) = 0;
    virtual void FinishLevel(std::string_view levelID) = 0;
    virtual void ProgressLevel(std::string_view levelName, float progress) = 0;
    virtual void SkipLevel(std::string_view levelID) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
