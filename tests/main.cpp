#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/Log/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read log lines through Engine::Log::Capture; stderr stays quiet unless asked.
    if (std::getenv("RAMFOLD_TEST_LOG") == nullptr) Engine::Log::SetStderrEnabled(false);
    return RUN_ALL_TESTS();
}
