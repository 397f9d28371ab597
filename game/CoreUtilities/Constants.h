/*
 * Holds compile-time names, paths and numbers shared across the game, grouped in nested structs so
 * that a use reads as group and value; nothing here has state or needs an instance.
 */
#pragma once

#include <string_view>

namespace QuorvexGames::Ramfold::CoreUtilities {

class Constants {
public:
    struct Time {
        static constexpr int MILLISECONDS_IN_SECOND = 1000;
    };

    // The dot is part of the value, so it can be appended directly to a bare name: "Main" becomes
    // "Main.scene".
    struct Extensions {
        // Scene files of our engine (content/scenes/*.scene).
        static constexpr std::string_view SCENE = ".scene";
    };

    struct SceneNames {
        static constexpr std::string_view MAIN = "Main";
        static constexpr std::string_view GAME = "Game";
        static constexpr std::string_view BOOTSTRAP = "Bootstrap";
    };

    struct Path {
        // This name includes its extension, while the two template paths below have none.
        static constexpr std::string_view USER_DATA_FILE_NAME = "UserData.json";
        static constexpr std::string_view CANVAS_OVERLAY_TEMPLATE_PATH = "UI/UICanvasOverlay";
        static constexpr std::string_view CANVAS_CAMERA_TEMPLATE_PATH = "UI/UICanvasCamera";
        static constexpr std::string_view DEVICE_DATA_DIRECTORY = "DeviceData";
    };

    // The tutorial's steps in the order they are played.
    struct TutorialStepIds {
        // The ids run from 0 to 14 without gaps, so placing a new step in the middle means
        // renumbering those after it, along with anything that stored the old numbers.
        static constexpr int STEP_GAME_FIND_OPPONENTS_SHEEP = 0;
        static constexpr int STEP_GAME_HAND_FIRST_TILE_CLICK = 1;
        static constexpr int STEP_GAME_FIND_SHEEP_EXTRA_TURN = 2;
        static constexpr int STEP_GAME_FIND_SECOND_OPPONENTS_SHEEP = 3;
        static constexpr int STEP_GAME_SHEEP_COUNTER = 4;
        static constexpr int STEP_GAME_USER_WILL_MISS = 5;
        static constexpr int STEP_GAME_USER_MISSED = 6;
        static constexpr int STEP_GAME_BOT_TWO_TILES_LEFT = 7;
        static constexpr int STEP_GAME_BOT_ONE_TILE_LEFT = 8;
        static constexpr int STEP_GAME_FINISHED = 9;
        static constexpr int STEP_MAIN_MENU_SHEEP_FLOCK_NUMBER = 10;
        static constexpr int STEP_MAIN_MENU_SHEEP_GAME_AMOUNT = 11;
        static constexpr int STEP_PRE_GAME_SHUFFLE = 12;
        static constexpr int STEP_PRE_GAME_READY = 13;
        static constexpr int STEP_GAME_BOOSTER_USAGE = 14;
    };
};

}  // namespace QuorvexGames::Ramfold::CoreUtilities
