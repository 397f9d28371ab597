/*
 * Checks the building of mail links and the wrapping of a texture as a sprite. The fixture
 * replaces the URL opener with a function that records links, so no mail program starts and the
 * exact text can be compared. Subject and body are percent-encoded, whereas an unsuitable
 * recipient is refused with a logged error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Device/Url.h"
#include "engine/Log/Log.h"
#include "engine/Settings/DeploymentSettings.h"
#include "game/CoreUtilities/SendEmail.h"
#include "game/CoreUtilities/TextureUtils.h"

using QuorvexGames::Ramfold::CoreUtilities::SendEmail;
using QuorvexGames::Ramfold::CoreUtilities::TextureUtils;

namespace {

class SendEmailTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The opener captures this, so TearDown has to replace it before the fixture is destroyed.
        Engine::Device::SetUrlOpener([this](const std::string& url) { _opened.push_back(url); });
    }
    void TearDown() override {
        Engine::Device::SetUrlOpener({});
        // Environment variables belong to the process, so the address set by one test would
        // otherwise reach the next. Removing an absent variable does nothing.
        unsetenv(Engine::Settings::DeploymentSettings::SUPPORT_EMAIL_ENV);
    }
    std::vector<std::string> _opened;
    Engine::Log::Capture _capture;
};

TEST_F(SendEmailTest, EmptySubjectAndBodyKeepBothParts) {
    SendEmail::Send("support@quorvex.games", "", "");
    EXPECT_EQ(_opened, std::vector<std::string>{"mailto:support@quorvex.games?subject=&body="});
}

TEST_F(SendEmailTest, SubjectAndBodyCannotAddLinkParameters) {
    // The & becomes %26 and the = becomes %3D, so the whole text stays one subject value and does
    // not open a cc field.
    SendEmail::Send("a@b.c", "Hi&cc=x@y.z", "?#= 100% sheep\n");
    ASSERT_EQ(_opened.size(), 1U);
    EXPECT_EQ(_opened[0], "mailto:a@b.c?subject=Hi%26cc%3Dx%40y.z&body=%3F%23%3D%20100%25%20sheep%0A");
}

TEST(SendEmailEscape, KeepsUnreservedAndEncodesUtf8Bytes) {
    EXPECT_EQ(SendEmail::EscapeComponent("Az09-._~"), "Az09-._~");
    // The letter ä is two bytes in UTF-8, C3 and A4, and each is escaped by itself.
    EXPECT_EQ(SendEmail::EscapeComponent("Schäfchen"), "Sch%C3%A4fchen");
    EXPECT_EQ(SendEmail::EscapeComponent("+/:;,'!*()[]"), "%2B%2F%3A%3B%2C%27%21%2A%28%29%5B%5D");
}

TEST_F(SendEmailTest, RecipientThatWouldAlterTheLinkIsRefused) {
    // Each address holds a character that would end or extend the address part: ?, &, #, a blank
    // or a line break. Five refusals give five errors and no opened link.
    for (const char* address : {"a@b.c?cc=evil@x.y", "a@b.c&body=x", "a@b.c#x", "a b@c.d", "a@b.c\r\n"}) {
        SendEmail::Send(address, "s", "b");
    }
    EXPECT_TRUE(_opened.empty());
    EXPECT_EQ(_capture.Errors().size(), 5U);
    EXPECT_TRUE(_capture.Contains("[SendEmail]"));
}

TEST_F(SendEmailTest, SupportAddressFromTheDeploymentSetting) {
    setenv(Engine::Settings::DeploymentSettings::SUPPORT_EMAIL_ENV, "help@example.org", 1);
    SendEmail::Send(Engine::Settings::DeploymentSettings::SupportEmail(), "", "");
    EXPECT_EQ(_opened, std::vector<std::string>{"mailto:help@example.org?subject=&body="});
}

TEST(TextureUtils, SpriteCoversTheWholeTextureAroundItsCentre) {
    const auto texture = std::make_shared<const Engine::Render::Texture>(Engine::Render::Texture{64, 32, "avatar_3"});
    const auto sprite = TextureUtils::ToSprite(texture);
    EXPECT_EQ(sprite.SourceTexture, texture);
    EXPECT_FLOAT_EQ(sprite.TextureRect.X, 0.0F);
    EXPECT_FLOAT_EQ(sprite.TextureRect.Y, 0.0F);
    EXPECT_FLOAT_EQ(sprite.TextureRect.Width, 64.0F);
    EXPECT_FLOAT_EQ(sprite.TextureRect.Height, 32.0F);
    // The pivot is a fraction of the rectangle, not a pixel position: 0.5 of 64 by 32 is the point
    // 32, 16.
    EXPECT_FLOAT_EQ(sprite.Pivot.X, 0.5F);
    EXPECT_FLOAT_EQ(sprite.Pivot.Y, 0.5F);
}

TEST(TextureUtils, MissingTextureGivesAnEmptySpriteAndAnError) {
    Engine::Log::Capture capture;
    const auto sprite = TextureUtils::ToSprite(nullptr);
    EXPECT_EQ(sprite.SourceTexture, nullptr);
    EXPECT_FLOAT_EQ(sprite.TextureRect.Width, 0.0F);
    EXPECT_EQ(capture.Errors().size(), 1U);
}

}  // namespace
