# Batch builds of the engine, the game and the tests: a dozen sources compiled as one file parse
# the headers they share once, which is most of what a clean build of them costs. The batch files include the
# sources by their path in the checkout, so another clone writes the same files and a compile
# cache shares their objects (CMake's own unity files name sources by absolute path).
option(RAMFOLD_UNITY "Compile the engine's, the game's and the tests' sources in batches" ON)
set(RAMFOLD_UNITY_BATCH 12)

# Sources whose file-local names (a constant, a helper, a state struct) are also another batched
# source's: they compile alone. A new clash shows as a redefinition error in a batch file.
set(RAMFOLD_UNITY_ALONE
  engine/Sdk/Attribution.cpp
  engine/Sdk/LiveOps/LiveOpsBackend.cpp
  engine/Sdk/LiveOps/LiveOpsSettings.cpp
  game/GamePlay/GameFlowProvider/TutorialGameFlowProvider.cpp
  game/MVC_UI/Popups/BoosterInventorySelect/SelectBoosterController.cpp
  game/MVC_UI/Popups/GameOver/GameOverController.cpp
  game/MVC_UI/Popups/GameOver/GameOverView.cpp
  game/MVC_UI/Popups/Settings/SettingsController.cpp
  game/MVC_UI/Screens/Game/Match/MatchController.cpp
  game/MVC_UI/Screens/Game/Match/MatchField.cpp
  game/Services/PushNotifications/PushNotificationService.cpp
  game/Services/User/Data/UserProfile.cpp
  tests/app/ScriptedRunTests.cpp
  tests/engine/Input/InputSystemTests.cpp
  tests/engine/Scene/NodeTests.cpp
  tests/engine/Scene/ViewTemplateTests.cpp
  tests/engine/Sdk/LiveOps/EmbeddedLiveOpsSdkTests.cpp
  tests/engine/StorageTests.cpp
  tests/engine/UI/DrawOrderCacheTests.cpp
  tests/game/GamePlay/Match/Boosters/GameplayBoosterServiceTests.cpp
  tests/game/GamePlay/Match/States/MatchStatesFacadeTests.cpp
  tests/game/MVC_UI/Screens/Game/Match/BoosterAnimationTests.cpp
  tests/game/MVC_UI/Screens/Game/MatchFieldBuildTests.cpp
  tests/game/MVC_UI/Screens/Game/MatchInputTests.cpp
  tests/game/MVC_UI/Screens/Game/MatchScreenTests.cpp
  tests/game/Services/LevelStars/LevelServiceTests.cpp
  tests/game/Services/SheepRegenerator/SheepRegeneratorTests.cpp
  tests/game/Services/User/Data/UserRecordTests.cpp
  tests/game/Services/User/UserServiceTests.cpp)

# ramfold_batched_sources(OUT NAME SOURCES...): the sources to compile for NAME, batched.
function(ramfold_batched_sources out name)
  if(NOT RAMFOLD_UNITY)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(result)
  set(batch "")
  set(count 0)
  set(index 0)
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    if(relative IN_LIST RAMFOLD_UNITY_ALONE)
      list(APPEND result ${source})
      continue()
    endif()
    string(APPEND batch "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL RAMFOLD_UNITY_BATCH)
      set(file ${CMAKE_BINARY_DIR}/batches/${name}_${index}.cpp)
      file(CONFIGURE OUTPUT ${file} CONTENT "${batch}")  # rewritten only when it changes
      list(APPEND result ${file})
      set(batch "")
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  if(count GREATER 0)
    set(file ${CMAKE_BINARY_DIR}/batches/${name}_${index}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${batch}")
    list(APPEND result ${file})
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
