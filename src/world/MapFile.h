#pragma once
// An area's map file: "<data folder>/resources/maps/<area>", stored shifted
// (mapcipher) and holding, once decoded, {"map": {name: {"Room": {"x,y":
// {"n": name, "npc": {id: name}}}, "Line": ["x,y|x,y", ...]}}}.
#include "core/Json.h"
#include "core/Mud_Vector2.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

struct MapRoom {
    QString coord; // the key as written, also the room button's name
    Mud_Vector2 at;
    QString name;
    std::vector<std::pair<QString, QString>> npc; // character id -> display name
};

struct MapArea {
    QString name;
    std::vector<MapRoom> rooms;
    Json lines = Json::array();
};

// Cells covered by the rooms. Minima start at a sentinel meaning "no room
// yet"; maxima start at 0, so an area whose rooms all lie west of 0 still
// reaches to column 0.
struct MapExtent {
    static constexpr int kUnset = 999;
    int minX = kUnset, minY = kUnset, maxX = 0, maxY = 0;

    void Add(const Mud_Vector2& at);
    int Width() const { return maxX - minX + 1; }
    int Height() const { return maxY - minY + 1; }
};

struct MapModel {
    std::vector<MapArea> areas; // in file order; the last one is drawn
    MapExtent extent;           // over the rooms of every area

    // The "map" object; rooms whose key is not "x,y" are skipped.
    static MapModel FromJson(const Json& map);
};

namespace mapfile {

// A room key "x,y" as integers; false (and at unspecified) for anything else.
bool ParseCoord(const QString& text, Mud_Vector2& at);

// The file for an area, or nothing when the name would leave the maps folder
// (empty, a path separator, "..", an absolute path, control characters).
std::optional<QString> PathFor(const QString& dataDir, const QString& city);

enum class Status { Ok, Missing, Broken };
struct Result {
    Status status = Status::Missing;
    Json map; // the "map" object when Ok
};
// Reads, decodes and parses one map file.
Result Read(const QString& path);

// The decoded text back into the stored form (the development world and
// tests write map files with it).
QByteArray Encode(const QString& text);

} // namespace mapfile
