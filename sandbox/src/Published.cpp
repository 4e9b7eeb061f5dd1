#include "Published.h"

#include "Crypto.h"
#include "core/MapCipher.h"

#include <filesystem>
#include <fstream>

namespace sandbox {
namespace fs = std::filesystem;
namespace {

std::optional<std::u16string> toUtf16(const std::string& s)
{
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        std::size_t n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; n = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; n = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; n = 4; }
        else return std::nullopt;
        if (i + n > s.size())
            return std::nullopt;
        for (std::size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += n;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::optional<std::string> toUtf8(const std::u16string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            return std::nullopt; // a lone surrogate has no UTF-8 form
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool writeFile(const fs::path& path, const std::string& bytes, std::string& error)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace

std::optional<std::string> encodeMapText(const std::string& utf8Json)
{
    auto units = toUtf16(utf8Json);
    if (!units)
        return std::nullopt;
    return toUtf8(mapcipher::encode(*units));
}

std::optional<std::string> decodeMapText(const std::string& fileText)
{
    auto units = toUtf16(fileText);
    if (!units)
        return std::nullopt;
    return toUtf8(mapcipher::decode(*units));
}

bool Published::build(const World& world, const std::string& dataDir, std::string& error)
{
    mFiles.clear();
    const fs::path root = fs::path(dataDir) / "published";
    for (const auto& [id, area] : world.areas()) {
        auto text = encodeMapText(world.mapDocument(id).dump());
        if (!text) {
            error = "area " + id + ": its map text cannot be shifted";
            return false;
        }
        PublishedFile f{*text, crypto::sha256Hex(*text).substr(0, 16), true};
        if (!writeFile(root / "maps" / id, f.bytes, error))
            return false;
        mFiles.emplace(id, std::move(f));
    }
    const Json bundles = world.settings().value("bundles", Json::object());
    for (const auto& [name, label] : bundles.items()) {
        if (name != "main" && name != "src" && name != "sount")
            continue;
        const std::string bytes = Json{{"bundle", name}, {"label", label}}.dump() + "\n";
        PublishedFile f{bytes, crypto::sha256Hex(bytes).substr(0, 16), false};
        if (!writeFile(root / "ab" / name, f.bytes, error))
            return false;
        mFiles.emplace(name, std::move(f));
    }
    return true;
}

const PublishedFile* Published::map(const std::string& name) const
{
    auto it = mFiles.find(name);
    return it != mFiles.end() && it->second.isMap ? &it->second : nullptr;
}

const PublishedFile* Published::bundle(const std::string& name) const
{
    auto it = mFiles.find(name);
    return it != mFiles.end() && !it->second.isMap ? &it->second : nullptr;
}

} // namespace sandbox
