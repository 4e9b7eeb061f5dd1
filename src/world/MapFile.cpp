/*
 * Finds, decodes and parses an area's map file and turns it into the rooms, links and extent that
 * the map view draws. PathFor accepts or refuses the name, Read undoes the character shift and
 * extracts the "map" object, and FromJson builds the model from it. Malformed parts are skipped
 * where possible, so one bad room does not lose the area.
 */
#include "world/MapFile.h"

#include "core/MapCipher.h"
#include "world/Log.h"

#include <QDir>
#include <QFile>

void MapExtent::Add(const Mud_Vector2& at)
{
    // The first value replaces the sentinel outright; a plain minimum would leave 999 for a first
    // room at 1200.
    if (minX == kUnset)
        minX = at.X;
    if (minY == kUnset)
        minY = at.Y;
    minX = std::min(minX, at.X);
    minY = std::min(minY, at.Y);
    // Starts from 0, so columns -5 to -2 give a width of 0 + 5 + 1 = 6, not 4.
    maxX = std::max(maxX, at.X);
    maxY = std::max(maxY, at.Y);
}

bool mapfile::ParseCoord(const QString& text, Mud_Vector2& at)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okX = false, okY = false;
    at.X = parts[0].toInt(&okX);
    at.Y = parts[1].toInt(&okY);
    // Both halves are written even when one fails to parse, so at is meaningful only after true.
    return okX && okY;
}

namespace {

MapRoom readRoom(const QString& coord, const Mud_Vector2& at, const Json& room)
{
    MapRoom r{coord, at, json::qtext(room, "n"), {}};
    if (const Json* npc = json::child(room, "npc"); npc && npc->is_object())
        for (auto it = npc->begin(); it != npc->end(); ++it)
            r.npc.emplace_back(json::qs(it.key()), json::qs(json::text(it.value())));
    return r;
}

} // namespace

MapModel MapModel::FromJson(const Json& map)
{
    MapModel model;
    if (!map.is_object())
        return model;
    for (auto area = map.begin(); area != map.end(); ++area) {
        MapArea a;
        a.name = json::qs(area.key());
        // A missing or mistyped "Line" leaves the default empty array, so users of lines can count
        // on an array.
        if (const Json* lines = json::child(area.value(), "Line"); lines && lines->is_array())
            a.lines = *lines;
        if (const Json* rooms = json::child(area.value(), "Room"); rooms && rooms->is_object()) {
            a.rooms.reserve(rooms->size());
            for (auto room = rooms->begin(); room != rooms->end(); ++room) {
                const QString coord = json::qs(room.key());
                Mud_Vector2 at;
                if (!mapfile::ParseCoord(coord, at)) {
                    qCWarning(lcMap) << "map room with a bad coordinate skipped:" << coord;
                    continue;
                }
                // Counted after the key has parsed, so a skipped room cannot stretch the surface.
                model.extent.Add(at);
                a.rooms.push_back(readRoom(coord, at, room.value()));
            }
        }
        // An area without usable rooms is added too, and if it comes last it is the one drawn.
        model.areas.push_back(std::move(a));
    }
    return model;
}

namespace mapfile {

std::optional<QString> PathFor(const QString& dataDir, const QString& city)
{
    // Two dots are refused anywhere, so a name like "a..b" fails as well.
    if (city.isEmpty() || city == QLatin1String(".") || city.contains(QLatin1String("..")))
        return std::nullopt;
    if (city.contains(QLatin1Char('/')) || city.contains(QLatin1Char('\\')) || QDir::isAbsolutePath(city))
        return std::nullopt;
    for (const QChar c : city)
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    return dataDir + QStringLiteral("/resources/maps/") + city;
}

Result Read(const QString& path)
{
    QFile file(path);
    // A file that exists but cannot be opened is reported as Missing too.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {Status::Missing, {}};
    // Decoded in place: a large area's text is big, so it is converted twice
    // (to UTF-16 and back) and copied no more.
    QString text = QString::fromUtf8(file.readAll());
    for (QChar& c : text)
        c = QChar(char16_t(c.unicode() - mapcipher::kMapShift));
    std::string utf8 = text.toStdString();
    // Frees the UTF-16 text before parsing, when the document needs its own memory.
    text = QString();
    std::optional<Json> doc = json::parse(utf8);
    const Json* map = doc ? json::child(*doc, "map") : nullptr;
    if (!map || !map->is_object()) {
        qCWarning(lcMap) << "map file is not a map:" << path;
        return {Status::Broken, {}};
    }
    return {Status::Ok, std::move((*doc)["map"])}; // a large area is not copied
}

QByteArray Encode(const QString& text)
{
    // The shift works on UTF-16 units, as in Read, so it has to be applied before the conversion
    // to UTF-8.
    return QString::fromStdU16String(mapcipher::encode(text.toStdU16String())).toUtf8();
}

} // namespace mapfile
