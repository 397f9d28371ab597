/*
 * Tests of the deployment settings: the support address and two document links, read from a JSON
 * file in the content folder, with environment variables that take precedence. UseContent writes
 * such a file into a temporary folder and points the content variable at it. Tests change the file
 * or a variable and ask again at once, so the settings must not hold on to earlier values. The log
 * capture shows whether a lookup reported an error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/Log/Log.h"
#include "engine/Settings/DeploymentSettings.h"

namespace fs = std::filesystem;
using Engine::Settings::DeploymentSettings;

namespace {

class DeploymentSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        _dir = fs::temp_directory_path() / ("ramfold-settings-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir / "settings");
        // A value inherited from the shell would win over the file and spoil the checks.
        unsetenv(DeploymentSettings::SUPPORT_EMAIL_ENV);
    }
    void TearDown() override {
        unsetenv("RAMFOLD_CONTENT_DIR");
        unsetenv(DeploymentSettings::SUPPORT_EMAIL_ENV);
        fs::remove_all(_dir);
    }
    void UseContent(const std::string& deploymentJson) {
        std::ofstream(_dir / DeploymentSettings::FILE_NAME) << deploymentJson;
        setenv("RAMFOLD_CONTENT_DIR", _dir.c_str(), 1);
    }
    fs::path _dir;
    Engine::Log::Capture _capture;
};

TEST_F(DeploymentSettingsTest, ShippedContentNamesASupportAddress) {
    EXPECT_FALSE(DeploymentSettings::SupportEmail().empty());
    EXPECT_TRUE(_capture.Errors().empty());
}

// The settings popup's two document links: shipped as web links, each overridable.
TEST_F(DeploymentSettingsTest, DocumentLinksComeFromTheFileOrTheirVariables) {
    EXPECT_EQ(DeploymentSettings::PrivacyPolicyUrl().rfind("https://", 0), 0U);
    EXPECT_EQ(DeploymentSettings::TermsOfUseUrl().rfind("https://", 0), 0U);
    UseContent(R"({"privacyPolicyUrl": "https://example.org/p", "termsOfUseUrl": "https://example.org/t"})");
    EXPECT_EQ(DeploymentSettings::PrivacyPolicyUrl(), "https://example.org/p");
    EXPECT_EQ(DeploymentSettings::TermsOfUseUrl(), "https://example.org/t");
    setenv(DeploymentSettings::TERMS_OF_USE_URL_ENV, "https://env.example.org/t", 1);
    EXPECT_EQ(DeploymentSettings::TermsOfUseUrl(), "https://env.example.org/t");
    // TearDown does not clear this variable, so the test does it itself to keep later tests
    // unaffected.
    unsetenv(DeploymentSettings::TERMS_OF_USE_URL_ENV);
    EXPECT_TRUE(_capture.Errors().empty());
}

TEST_F(DeploymentSettingsTest, ReadsTheContentFolderOverride) {
    UseContent(R"({"supportEmail": "ops@example.org"})");
    EXPECT_EQ(Engine::Settings::ContentDirectory(), _dir);
    EXPECT_EQ(DeploymentSettings::SupportEmail(), "ops@example.org");
}

TEST_F(DeploymentSettingsTest, EnvironmentOverrideWinsWhenNotEmpty) {
    UseContent(R"({"supportEmail": "ops@example.org"})");
    // A variable that is set but empty counts as not set, so the file's value stands.
    setenv(DeploymentSettings::SUPPORT_EMAIL_ENV, "", 1);
    EXPECT_EQ(DeploymentSettings::SupportEmail(), "ops@example.org");
    setenv(DeploymentSettings::SUPPORT_EMAIL_ENV, "env@example.org", 1);
    EXPECT_EQ(DeploymentSettings::SupportEmail(), "env@example.org");
}

TEST_F(DeploymentSettingsTest, BadFileOrKeyIsAnErrorAndEmpty) {
    // In order: an empty file, broken JSON, an array instead of an object, a missing key and a
    // value of the wrong type.
    for (const char* json : {"", "{not json", "[1,2]", R"({"other": "x"})", R"({"supportEmail": 5})"}) {
        UseContent(json);
        // Cleared in each round, so the count below is for one lookup.
        _capture.Clear();
        EXPECT_EQ(DeploymentSettings::SupportEmail(), "") << json;
        EXPECT_EQ(_capture.Errors().size(), 1U) << json;
    }
    fs::remove(_dir / DeploymentSettings::FILE_NAME);
    _capture.Clear();
    EXPECT_EQ(DeploymentSettings::SupportEmail(), "");
    EXPECT_TRUE(_capture.Contains("cannot read"));
}

}  // namespace
