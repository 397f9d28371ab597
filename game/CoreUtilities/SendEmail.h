#pragma once

#include <string>
#include <string_view>

namespace QuorvexGames::Ramfold::CoreUtilities {

// Opens a mail link in the platform's mail handler. The support address comes
// from Engine::Settings::DeploymentSettings::SupportEmail().
class SendEmail {
public:
    static void Send(const std::string& toEmail, const std::string& emailSubject, const std::string& emailBody);

    // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
    static std::string BuildLink(const std::string& toEmail, const std::string& emailSubject,
                                 const std::string& emailBody);
    // Percent-encodes every UTF-8 byte except the unreserved A-Z a-z 0-9 - . _ ~
    static std::string EscapeComponent(std::string_view text);
};

}  // namespace QuorvexGames::Ramfold::CoreUtilities
