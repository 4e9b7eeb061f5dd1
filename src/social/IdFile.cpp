/*
 * Every call reads the file afresh, works on the parsed array in memory and hands SaveFile the
 * complete new text only when something has to change. array() folds unreadable and non-array
 * content into one empty answer, and the callers differ in what they make of it: Has resets the
 * file, AddAll starts from an empty list, Remove and Read leave the file alone.
 */
#include "social/IdFile.h"

#include "core/Json.h"
#include "core/SaveFile.h"

#include <optional>

namespace social::IdFile {
namespace {

const QString kEmpty = QStringLiteral("[]");

// The file's array, or nothing when it does not hold one.
std::optional<Json> array(const QString& file)
{
    auto parsed = json::parse(SaveFile::Read_JsonFile(file).toStdString());
    if (!parsed || !parsed->is_array())
        return std::nullopt;
    return parsed;
}

bool contains(const Json& list, const std::string& id)
{
    for (const Json& e : list)
        if (json::text(e) == id)
            return true;
    return false;
}

void write(const QString& file, const Json& list) { SaveFile::ResetJson(file, json::qs(list.dump())); }

} // namespace

bool Has(const QString& file, const QString& id)
{
    const std::optional<Json> list = array(file);
    if (!list) {
        SaveFile::ResetJson(file, kEmpty);
        return false;
    }
    return contains(*list, json::ss(id));
}

void Add(const QString& file, const QString& id) { AddAll(file, {id}); }

void AddAll(const QString& file, const QStringList& ids)
{
    Json list = array(file).value_or(Json::array());
    bool changed = false;
    for (const QString& id : ids) {
        const std::string s = json::ss(id);
        // The growing list is searched, so repeats within ids are dropped too: a file with "7" and
        // ids 7, 8, 8 gains a single 8.
        if (contains(list, s))
            continue;
        list.push_back(s);
        changed = true;
    }
    if (changed)
        write(file, list);
}

void Remove(const QString& file, const QString& id)
{
    std::optional<Json> list = array(file);
    if (!list)
        return;
    const std::string s = json::ss(id);
    Json kept = Json::array();
    for (const Json& e : *list)
        if (json::text(e) != s)
            kept.push_back(e);
    // Elements are only left out, never altered, so an equal size means no match and no write.
    if (kept.size() != list->size())
        write(file, kept);
}

QStringList Read(const QString& file)
{
    QStringList out;
    if (const std::optional<Json> list = array(file))
        for (const Json& e : *list)
            out << json::qs(json::text(e));
    return out;
}

} // namespace social::IdFile
