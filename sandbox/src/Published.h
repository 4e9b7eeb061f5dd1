#pragma once
// The files the account service offers for download: one map file per area
// (shifted as the client stores them) and the three opaque bundles. Each has
// a version token for the bundle list.
#include "World.h"

#include <map>
#include <optional>
#include <string>

namespace sandbox {

struct PublishedFile {
    std::string bytes;
    std::string version;
    bool isMap = false;
};

class Published {
public:
    // Writes every file under dir/published and keeps them for serving.
    bool build(const World& world, const std::string& dataDir, std::string& error);
    const std::map<std::string, PublishedFile>& files() const { return mFiles; }
    const PublishedFile* map(const std::string& name) const;
    const PublishedFile* bundle(const std::string& name) const;

private:
    std::map<std::string, PublishedFile> mFiles;
};

// The map file text: the JSON text's UTF-16 code units raised by the map
// shift, written as UTF-8. nullopt when the text would not survive the shift.
std::optional<std::string> encodeMapText(const std::string& utf8Json);
std::optional<std::string> decodeMapText(const std::string& fileText);

} // namespace sandbox
