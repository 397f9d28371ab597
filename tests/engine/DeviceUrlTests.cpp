#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Device/Url.h"
#include "engine/Log/Log.h"

namespace {

class DeviceUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Device::SetUrlOpenerForTests([this](const std::string& url) { _opened.push_back(url); });
    }
    void TearDown() override { Engine::Device::SetUrlOpenerForTests({}); }
    std::vector<std::string> _opened;
};

TEST_F(DeviceUrlTest, LinkGoesToTheHandlerUnchanged) {
    EXPECT_TRUE(Engine::Device::OpenUrl("https://quorvex.games/?a=1&b=$(id);`x`"));
    EXPECT_EQ(_opened, std::vector<std::string>{"https://quorvex.games/?a=1&b=$(id);`x`"});
}

TEST_F(DeviceUrlTest, RefusesLinksTheHandlerWouldMisread) {
    Engine::Log::Capture capture;
    const std::vector<std::string> refused{"", "--version", "-h", "mailto:a@b.c\n--help", std::string("a\0b", 3),
                                           "mailto:a\x7F"};
    for (const auto& url : refused) EXPECT_FALSE(Engine::Device::OpenUrl(url)) << url;
    EXPECT_TRUE(_opened.empty());
    EXPECT_EQ(capture.Errors().size(), 6U);
}

}  // namespace
