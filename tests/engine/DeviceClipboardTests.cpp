#include <gtest/gtest.h>

#include <string>

#include "engine/Device/Clipboard.h"

namespace {

// Without a window the clipboard lives in memory, so a headless run can read what was copied.
TEST(DeviceClipboard, HeadlessKeepsTheLastTextVerbatim) {
    for (const std::string text : {"7d12779b-75a4-4a5a-8428-495fa2d3d4b7", "Schäfchen & $(id)", ""}) {
        Engine::Device::SetClipboardText(text);
        EXPECT_EQ(Engine::Device::ClipboardText(), text);
    }
}

}  // namespace
