/*
 * Prepares the map and bundle files of the world, keeping each in memory and writing a copy below
 * "published" in the data directory. Map text passes through UTF-16 because the cipher works on
 * those units, then returns to UTF-8. build() must succeed before map() and bundle() are used for
 * lookups.
 */
#include "Published.h"

#include "Crypto.h"
#include "core/MapCipher.h"

#include <unicode/ustring.h>

#include <filesystem>
#include <fstream>

namespace sandbox {
namespace fs = std::filesystem;
namespace {

// Strict conversions: malformed UTF-8 or a lone surrogate gives nullopt.
std::optional<std::u16string> toUtf16(const std::string& s)
{
    std::u16string out(s.size(), u'\0'); // never more units than bytes
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length, s.data(),
                  static_cast<int32_t>(s.size()), &status);
    // Pure ASCII fills the buffer exactly and leaves no room for a terminator. ICU reports that as
    // a warning, which U_FAILURE doesn't count; the length is passed back separately, so no
    // terminator is needed.
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::optional<std::string> toUtf8(const std::u16string& s)
{
    std::string out(s.size() * 3, '\0'); // at most three bytes per unit
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, reinterpret_cast<const UChar*>(s.data()),
                static_cast<int32_t>(s.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

bool writeFile(const fs::path& path, const std::string& bytes, std::string& error)
{
    std::error_code ec;
    // The result is not looked at here: if the directory is missing, opening the file below fails
    // and reports it.
    fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, which Windows requires. Writing
        // beside the target and renaming means a reader doesn't meet a half-written file.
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
    // This second conversion can fail as well, if the shifted units contain a lone surrogate.
    return toUtf8(mapcipher::encode(*units));
}

std::optional<std::string> decodeMapText(const std::string& fileText)
{
    auto units = toUtf16(fileText);
    if (!units)
        return std::nullopt;
    return toUtf8(mapcipher::decode(*units));
}

// Stops at the first failure, leaving the entries made so far in mFiles. Clearing it ends the life
// of pointers handed out by earlier lookups.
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
        // The hash is taken over the encoded bytes, as published, and cut to 16 hex digits, that
        // is 8 of its 32 bytes. Equal content gives the same value on each run.
        PublishedFile f{*text, crypto::sha256Hex(*text).substr(0, 16), true};
        if (!writeFile(root / "maps" / id, f.bytes, error))
            return false;
        // Moved only now, since writeFile above still needed f.bytes.
        mFiles.emplace(id, std::move(f));
    }
    const Json bundles = world.settings().value("bundles", Json::object());
    for (const auto& [name, label] : bundles.items()) {
        // Other names in the settings are passed over without an error.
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

// Maps and bundles share one table, so isMap keeps a bundle's name from being answered as a map.
// The pointer holds until the next build().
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
