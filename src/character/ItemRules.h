#pragma once
// The item rules that touch no node: the backpack's sort order, slot labels,
// level colours, medicine counts, the grid's cell layout, and the shop's
// currencies, stock texts, purchase commands and quantity checks.
#include "core/Json.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace items {

// The backpack section rebuilt in sorted order: equipment, gems, medicines,
// books, "0" (other), then everything else; each group by descending level,
// equal levels in their old order.
Json SortPack(const Json& pack);

// Frame colour of an item level (1 and below: the empty slot's colour).
QColor LevelColor(std::int64_t lvl);
QColor EmptyColor();

// Backpack slot: name + "\n" + count + unit when more than one piece and a
// unit is given; else name + "\n".
QString PackLabel(const QString& name, std::int64_t count, const QString& unit, bool hasUnit);
// Warehouse slot: name + "*" + count when more than one, else name.
QString StoreLabel(const QString& name, std::int64_t count);

// Total "count" of the medicines ("is_danyao") named name.
std::int64_t MedCount(const Json& pack, const QString& name);

// The grid's cells for a width: about 150 units a column, cells with half a
// cell of spacing spread between the columns. Narrower than two columns: one
// column of cells as wide as the grid allows (150 when it has no width yet).
struct GridCells {
    int columns = 1;
    double cell = 0;
    double hSpacing = 0;
    double vSpacing = 0;
};
GridCells LayoutFor(double width);

// Class toggle name -> item class ("all" stays "all").
QString ClassOf(const QString& toggle);

// ---- shop

struct Currency {
    QString chinese;   // shown after prices and the balance
    std::string field; // score field holding the balance
    QString command;   // purchase command word(s)
};
// The currency of a "money_type"; nullopt for an unknown one.
std::optional<Currency> CurrencyOf(const std::string& moneyType);

// Stock text of an offer: "无限购买" (-1), "缺货" (0 or less), "剩余" + n + unit.
QString StockText(std::int64_t count, const QString& unit);

// The purchase line for a command, quantity, item and seller.
QString BuyCommand(const QString& command, const QString& quantity, const QString& id, const QString& seller);

// Largest quantity the dialog accepts for an unlimited stock.
constexpr std::int64_t kMaxUnlimited = 9999;
// A typed quantity: a whole number from 1 to the stock (to kMaxUnlimited for
// stock -1); nullopt otherwise.
std::optional<std::int64_t> CheckQuantity(const QString& text, std::int64_t stock);
// The quantity field after a stepper button ("jia10", "jian10", "min", "max").
// A text that is not a whole number starts again from 1.
QString StepQuantity(const QString& button, const QString& text);

// Lowers the stock of the first offer named id by sold (never an unlimited
// one); the offer's new count, or nullopt when no offer has that id.
std::optional<std::int64_t> ResetStock(Json& sellList, const std::string& id, std::int64_t sold);

// ---- strengthening

// The strengthen command of a location name ("兵器" -> "strengthen weapon 1"),
// empty for an unknown name.
QString StrengthenCommand(const QString& location);
// The nine location names in location order.
const QStringList& LocationNames();

} // namespace items
