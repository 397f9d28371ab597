/*
 * Maps texture ids to picture files and reads their native size and nine-slice margins without
 * decoding the picture. Sizes come from the SVG start tag or the first bytes of a PNG. A lookup or
 * size that fails gives an empty result for the caller to handle, while a malformed margins file
 * is logged and treated as having no margins.
 */
#include "engine/Render/ArtFiles.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"

namespace Engine::Render {
namespace {

// Nullopt means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return std::filesystem::is_regular_file(p, ec);
}

// The value of attr="..." inside the svg start tag, if any.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    // The leading whitespace keeps "width" from matching inside "stroke-width". The name goes into
    // the pattern unescaped, so it must hold no regex characters.
    const std::regex pattern("[\\s]" + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
    std::smatch match;
    if (!std::regex_search(tag, match, pattern)) return std::nullopt;
    return match[1].str();
}

// A length in user units; percentages and other relative units do not count.
std::optional<float> Length(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    char* end = nullptr;
    const float number = std::strtof(value->c_str(), &end);
    // Rejects text without a leading number, and zero, negative, NaN or infinite values.
    if (end == value->c_str() || !(number > 0.0F) || !std::isfinite(number)) return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    if (unit.empty() || unit == "px") return number;
    // A point is 4/3 of a pixel, so "12pt" gives 16; "50%" falls through to no value.
    if (unit == "pt") return number * 4.0F / 3.0F;
    return std::nullopt;
}

}  // namespace

bool IsSvg(const std::filesystem::path& file) {
    auto ext = file.extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// An id with an extension is tried under the content folder, then under art. If neither has it,
// the id is treated as a key whose dot is part of the name, so "ui/icon.v2" can still find
// art/ui/icon.v2.svg.
std::optional<std::filesystem::path> ResolveArtFile(const std::filesystem::path& contentDir, const std::string& id) {
    if (id.empty()) return std::nullopt;
    const std::filesystem::path asGiven(id);
    if (asGiven.has_extension()) {
        // An absolute path with an extension is final: no other folder or extension is tried.
        if (asGiven.is_absolute()) {
            if (IsFile(asGiven)) return asGiven;
            return std::nullopt;
        }
        for (const auto& base : {contentDir, contentDir / "art"}) {
            if (IsFile(base / asGiven)) return base / asGiven;
        }
    }
    // SVG comes first, so it wins when both files exist.
    for (const char* ext : {".svg", ".png"}) {
        auto candidate = contentDir / "art" / (id + ext);
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<SizeI> ParseSvgSize(const std::string& svgText) {
    const auto start = svgText.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    const auto end = svgText.find('>', start);
    if (end == std::string::npos) return std::nullopt;
    // Limiting the search to the start tag keeps the sizes of child elements out.
    const std::string tag = svgText.substr(start, end - start);
    auto width = Length(Attribute(tag, "width"));
    auto height = Length(Attribute(tag, "height"));
    // The viewBox matters only when a side is missing or has a unit that Length refuses.
    if (const auto viewBox = Attribute(tag, "viewBox"); viewBox && (!width || !height)) {
        std::string numbers = *viewBox;
        // The numbers may be separated by commas or spaces; one separator lets the stream read
        // both.
        for (auto& c : numbers) if (c == ',') c = ' ';
        std::istringstream in(numbers);
        std::array<float, 4> box{};
        // Holds min-x, min-y, width and height. With width="200" and viewBox "0 0 100 50" the
        // height becomes 200 * 50 / 100 = 100. A malformed box leaves the missing side empty, so
        // the parse fails below.
        if (in >> box[0] >> box[1] >> box[2] >> box[3] && box[2] > 0.0F && box[3] > 0.0F) {
            // One given side keeps the viewBox's aspect.
            if (width && !height) height = *width * box[3] / box[2];
            else if (height && !width) width = *height * box[2] / box[3];
            else {
                width = box[2];
                height = box[3];
            }
        }
    }
    if (!width || !height) return std::nullopt;
    return SizeI{static_cast<int>(std::lround(*width)), static_cast<int>(std::lround(*height))};
}

std::optional<SizeI> ReadNativeSize(const std::filesystem::path& file) {
    if (IsSvg(file)) {
        const auto text = ReadText(file);
        if (!text) return std::nullopt;
        return ParseSvgSize(*text);
    }
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // A file shorter than 24 bytes fails here, so the reads below stay inside the header.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (std::size_t i = 0; i < SIGNATURE.size(); ++i) {
        if (header[i] != SIGNATURE[i]) return std::nullopt;
    }
    // PNG integers are big-endian: bytes 0, 0, 1, 0 give 256. A value with the top bit set turns
    // negative and is refused by the size check.
    const auto be32 = [&](std::size_t at) {
        return static_cast<int>((static_cast<unsigned>(header[at]) << 24U) | (static_cast<unsigned>(header[at + 1]) << 16U) |
                                (static_cast<unsigned>(header[at + 2]) << 8U) | static_cast<unsigned>(header[at + 3]));
    };
    // The 8-byte signature and the first chunk's 4-byte length and 4-byte type put the width at 16
    // and the height at 20.
    const SizeI size{be32(16), be32(20)};
    if (size.Width <= 0 || size.Height <= 0) return std::nullopt;
    return size;
}

SliceBorders ReadSliceBorders(const std::filesystem::path& pictureFile) {
    auto sliceFile = pictureFile;
    // Replaces the picture's extension: panel.svg looks for panel.slice.json.
    sliceFile.replace_extension(".slice.json");
    if (!IsFile(sliceFile)) return {};
    const auto text = ReadText(sliceFile);
    // With exceptions off, bad JSON comes back as a discarded value, tested below.
    const auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
    SliceBorders borders;
    // True for an absent side, which keeps its 0, so {"left": 12} is valid; false for a non-number
    // or a negative. The contains test must come first because indexing a const object needs an
    // existing key.
    const auto read = [&](const char* name, float& out) {
        if (!json.is_object() || !json.contains(name)) return true;
        if (!json[name].is_number() || json[name].get<double>() < 0.0) return false;
        out = json[name].get<float>();
        return true;
    };
    if (json.is_discarded() || !json.is_object() || !read("left", borders.Left) || !read("right", borders.Right) ||
        !read("top", borders.Top) || !read("bottom", borders.Bottom)) {
        Log::Error("[Render] : Slice margins in " + sliceFile.string() +
                   " are not an object of non-negative numbers (left, right, top, bottom); the sprite is drawn unsliced.");
        // Returns fresh margins, since some sides may have been filled before a later one failed.
        return {};
    }
    return borders;
}

}  // namespace Engine::Render
