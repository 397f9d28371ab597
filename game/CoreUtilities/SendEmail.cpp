/*
 * Turns an address, subject and body into a mailto link and asks the device to open it. Send
 * checks the address first, because BuildLink inserts it as it stands and escapes just the subject
 * and body. A refused address or a link that does not open ends in an error log, and the caller
 * gets no result.
 */
#include "game/CoreUtilities/SendEmail.h"

#include "engine/Device/Url.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::CoreUtilities {
namespace {
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The address goes into the link unescaped, so it must not carry anything that
// starts or splits link parameters.
bool IsSafeAddress(std::string_view address) {
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // The two bounds refuse control characters, the space, DEL and the bytes of non-ASCII
        // text, so an internationalised address is turned down as well.
        if (byte <= 0x20 || byte >= 0x7F || c == '?' || c == '&' || c == '#' || c == '%' || c == '/' || c == ':') {
            return false;
        }
    }
    return true;
}
}  // namespace

std::string SendEmail::EscapeComponent(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte above 0x7F could give a negative index
        // into HEX.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            out += c;
        } else {
            // A space (0x20) becomes %20, and a two-byte character such as C3 A9 becomes %C3%A9.
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
    }
    return out;
}

std::string SendEmail::BuildLink(const std::string& toEmail, const std::string& emailSubject,
                                 const std::string& emailBody) {
    return "mailto:" + toEmail + "?subject=" + EscapeComponent(emailSubject) + "&body=" + EscapeComponent(emailBody);
}

void SendEmail::Send(const std::string& toEmail, const std::string& emailSubject, const std::string& emailBody) {
    if (!IsSafeAddress(toEmail)) {
        DebugManager::WriteError("[SendEmail] : Recipient address '" + EscapeComponent(toEmail) +
                                 "' is not a plain mail address, no mail opened.");
        return;
    }
    if (!Engine::Device::OpenUrl(BuildLink(toEmail, emailSubject, emailBody))) {
        DebugManager::WriteError("[SendEmail] : Could not open the mail link.");
    }
}

}  // namespace QuorvexGames::Ramfold::CoreUtilities
