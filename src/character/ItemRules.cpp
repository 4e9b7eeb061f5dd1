/*
 * Works out pack order, labels, colours, grid measures, shop quantities and command texts from the
 * values passed in, without touching the scene or sending anything. Nothing is kept between calls
 * but constant tables. Of the functions offered, ResetStock alone changes what it is given.
 * CheckQuantity and StepQuantity read typed text through the same wholeNumber, and
 * StrengthenCommand relies on the order of LocationNames.
 */
#include "character/ItemRules.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace items {
namespace {

struct Entry {
    std::string id;
    std::int64_t lvl;
};

// The exchange order of the game: for each i, every later entry of a higher
// level is swapped in. It decides where equal levels end up, so the order
// players know is kept exactly.
void exchangeSort(std::vector<Entry>& group)
{
    // With A and B at level 1 and C at level 2, C changes places with A and the result is C, B, A,
    // where a stable sort would give C, A, B. Equal levels are not swapped with each other.
    for (std::size_t i = 0; i < group.size(); ++i)
        for (std::size_t j = i; j < group.size(); ++j)
            if (group[i].lvl < group[j].lvl)
                std::swap(group[i], group[j]);
}

} // namespace

Json SortPack(const Json& pack)
{
    if (!pack.is_object())
        return Json::object();
    static const std::array<std::string, 5> kOrder{"is_item", "is_baoshi", "is_danyao", "is_book", "0"};
    std::array<std::vector<Entry>, 6> groups;
    for (auto it = pack.begin(); it != pack.end(); ++it) {
        const std::string type = json::text(it.value(), "type");
        std::size_t g = 0;
        while (g < kOrder.size() && kOrder[g] != type)
            ++g;
        // A type not in kOrder leaves g at 5, the sixth group, so unknown items come last and none
        // is dropped.
        groups[g].push_back({it.key(), json::integer(it.value(), "lvl", 0)});
    }
    // The order lives in the sequence in which keys are added here, so Json has to be a type that
    // keeps insertion order.
    Json out = Json::object();
    for (auto& group : groups) {
        exchangeSort(group);
        for (const Entry& e : group)
            out[e.id] = pack.at(e.id);
    }
    return out;
}

QColor LevelColor(std::int64_t lvl)
{
    // Tested from the top, so the first bound reached decides: level 17 gets the colour of 14 and
    // up. Below 2 the slot looks like an empty one.
    if (lvl >= 21)
        return QColor(85, 11, 11, 255);
    if (lvl >= 18)
        return QColor(255, 127, 0, 255);
    if (lvl >= 14)
        return QColor(75, 0, 130, 255);
    if (lvl >= 10)
        return QColor(192, 167, 37, 255);
    if (lvl >= 6)
        return QColor(24, 169, 151, 255);
    if (lvl >= 2)
        return QColor(24, 164, 24, 255);
    return EmptyColor();
}

QColor EmptyColor() { return QColor(27, 24, 24, 136); }

QString PackLabel(const QString& name, std::int64_t count, const QString& unit, bool hasUnit)
{
    // Three pieces give the name and, on a second line, 3 and the unit. A single piece, or an item
    // without a unit, keeps the line break, so the label still takes two lines.
    if (count > 1 && hasUnit)
        return name + QLatin1Char('\n') + QString::number(count) + unit;
    return name + QLatin1Char('\n');
}

QString StoreLabel(const QString& name, std::int64_t count)
{
    return count > 1 ? name + QLatin1Char('*') + QString::number(count) : name;
}

std::int64_t MedCount(const Json& pack, const QString& name)
{
    if (!pack.is_object())
        return 0;
    const std::string wanted = json::ss(name);
    std::int64_t total = 0;
    // The same medicine may lie in several entries, so their counts are added up.
    for (const Json& item : pack)
        if (json::text(item, "type") == "is_danyao" && json::text(item, "name") == wanted)
            total += json::integer(item, "count", 0);
    return total;
}

GridCells LayoutFor(double width)
{
    GridCells g;
    const double n = width > 0 ? std::nearbyint(width / 150.0) : 0; // halves to the even neighbour
    // One column is handled apart because the spacing below divides by n - 1.
    if (n < 2) {
        g.columns = 1;
        g.cell = width > 0 ? std::min(width, 150.0) : 150.0; // a grid not laid out yet: a usual cell
        g.vSpacing = g.cell * 0.125;
        return g;
    }
    g.columns = static_cast<int>(n);
    // A width of 610 gives 4 columns: cells of 600 / 4.5 = 133.3 and gaps of 66.7 / 3 = 22.2. Four
    // cells and three gaps make 600, which leaves 10 over.
    g.cell = (width - 10) / (n + 0.5);
    g.hSpacing = g.cell * 0.5 / (n - 1);
    g.vSpacing = g.hSpacing / 2;
    return g;
}

QString ClassOf(const QString& toggle)
{
    static const QHash<QString, QString> map{
        {QStringLiteral("all"), QStringLiteral("all")},         {QStringLiteral("baoshi"), QStringLiteral("is_baoshi")},
        {QStringLiteral("danyao"), QStringLiteral("is_danyao")}, {QStringLiteral("book"), QStringLiteral("is_book")},
        {QStringLiteral("other"), QStringLiteral("0")},         {QStringLiteral("arm"), QStringLiteral("is_item")},
    };
    // A toggle name without an entry stands for itself.
    return map.value(toggle, toggle);
}

std::optional<Currency> CurrencyOf(const std::string& moneyType)
{
    struct Row {
        const char* type;
        const char* chinese;
        const char* field;
        const char* command;
    };
    // "yuanbao" and "money2" are paid from the same field but bought with different commands, so
    // the command cannot be derived from the field.
    static constexpr Row kRows[] = {
        {"yuanbao", "元宝", "yuanbao", "shop"},
        {"gold", "铜币", "money", "buy"},
        {"money2", "元宝", "yuanbao", "buy"},
        {"jifen", "残页积分", "canye_jifen", "duihuan"},
        {"lj_jifen", "论剑积分", "lj_jifen", "lj_shop buy"},
    };
    for (const Row& r : kRows)
        if (moneyType == r.type)
            return Currency{QString::fromUtf8(r.chinese), r.field, QString::fromUtf8(r.command)};
    return std::nullopt;
}

QString StockText(std::int64_t count, const QString& unit)
{
    if (count == -1)
        return QStringLiteral("无限购买");
    if (count <= 0)
        return QStringLiteral("缺货");
    return QStringLiteral("剩余") + QString::number(count) + unit;
}

QString BuyCommand(const QString& command, const QString& quantity, const QString& id, const QString& seller)
{
    const QChar sp(QLatin1Char(' '));
    // The two kinds of command order their words differently: 5 pieces are "buy 5 id from seller",
    // but "shop id 5".
    if (command == QStringLiteral("buy") || command == QStringLiteral("duihuan"))
        return command + sp + quantity + sp + id + QStringLiteral(" from ") + seller;
    return command + sp + id + sp + quantity;
}

namespace {

std::optional<std::int64_t> wholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    // Any 18 digits fit a 64-bit number, so the conversion below cannot overflow. Signs and
    // decimal points fail the digit test.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

} // namespace

std::optional<std::int64_t> CheckQuantity(const QString& text, std::int64_t stock)
{
    const auto n = wholeNumber(text);
    // A stock of -1 means unlimited and is capped by kMaxUnlimited. A stock of 0 refuses every
    // quantity, since 1 is the least accepted.
    const std::int64_t most = stock == -1 ? kMaxUnlimited : stock;
    if (!n || *n < 1 || *n > most)
        return std::nullopt;
    return n;
}

QString StepQuantity(const QString& button, const QString& text)
{
    if (button == QStringLiteral("min"))
        return QStringLiteral("1");
    if (button == QStringLiteral("max"))
        return QStringLiteral("99");
    if (text.isEmpty())
        return button == QStringLiteral("jia10") ? QStringLiteral("10") : QStringLiteral("1");
    const auto n = wholeNumber(text);
    if (!n)
        return QStringLiteral("1");
    if (button == QStringLiteral("jia10"))
        return QString::number(*n > std::numeric_limits<std::int64_t>::max() - 10 ? *n : *n + 10);
    // Any other button takes ten off: 25 becomes 15, while 20 would leave 10, which is not above
    // 10, and becomes 1.
    return *n - 10 > 10 ? QString::number(*n - 10) : QStringLiteral("1");
}

std::optional<std::int64_t> ResetStock(Json& sellList, const std::string& id, std::int64_t sold)
{
    if (!sellList.is_array())
        return std::nullopt;
    for (Json& offer : sellList) {
        if (json::text(offer, "id") != id)
            continue;
        std::int64_t count = json::integer(offer, "count", 0);
        // Only a positive count goes down: 5 with 2 sold is stored and returned as 3. The -1 of
        // unlimited stock stays as it is.
        if (count > 0) {
            count -= sold;
            offer["count"] = count;
        }
        return count;
    }
    return std::nullopt;
}

const QStringList& LocationNames()
{
    static const QStringList names{QStringLiteral("兵器"), QStringLiteral("头部"), QStringLiteral("颈部"),
                                   QStringLiteral("首饰"), QStringLiteral("披风"), QStringLiteral("身体"),
                                   QStringLiteral("腕部"), QStringLiteral("腰部"), QStringLiteral("脚部")};
    return names;
}

QString StrengthenCommand(const QString& location)
{
    // Runs parallel to LocationNames(), so both must keep the same order: "头部" is at index 1 and
    // gives "strengthen head 1". An unknown name gives an empty command.
    static const char* const kWords[] = {"weapon", "head", "neck", "shield", "surcoat", "cloth", "wrists", "waist", "boots"};
    const int i = int(LocationNames().indexOf(location));
    if (i < 0)
        return {};
    return QStringLiteral("strengthen ") + QLatin1String(kWords[i]) + QStringLiteral(" 1");
}

} // namespace items
