#pragma once

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// The tutorial's lift of one tile above the darkening. A tile view uses the
// first component on its node that implements it; without one a highlight is
// a no-op.
class ITileOverlayHighlight {
public:
    virtual ~ITileOverlayHighlight() = default;
    virtual void SetHighlighted(bool highlighted) = 0;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
