/*
 * Shows a seller's offers as pooled rows and turns a click on one into a checked purchase line. A
 * "shop" message replaces Shop_Data and lists it; a row's click looks its offer up there and fills
 * the buy dialog; send checks the quantity, sends the line and returns to the list. A "shop_reset"
 * message changes the stock in Shop_Data first, then in the visible row and in the dialog's copy.
 * The currency fields set by ShopList are shared by the balance text, the prices and the purchase
 * line, so a listing has to come before a purchase.
 */
#include "character/Shop.h"

#include "character/ItemRules.h"
#include "core/InIt.h"
#include "core/ObjectPool.h"
#include "protocol/Main.h"

namespace {

void show(const ui::Node& n, bool on) { ui::Node(n).setActive(on); }

// Returns the first offer with this id, or null. The pointer leads into shop itself, so it must
// not be kept past a change of the "shop" message.
const Json* offerOf(const Json& shop, const std::string& id)
{
    const Json* list = json::child(shop, "selllist");
    if (!list || !list->is_array())
        return nullptr;
    for (const Json& offer : *list)
        if (json::text(offer, "id") == id)
            return &offer;
    return nullptr;
}

} // namespace

Shop::Shop(const ui::Node& mudmain)
{
    mShop = mudmain.find(QStringLiteral("shop"));
    mList = mShop.find(QStringLiteral("list/Viewport/Content"));
    mItem = mShop.find(QStringLiteral("list/Viewport/item"));
    mClose = mShop.find(QStringLiteral("title/close"));
    mTitle = mShop.find(QStringLiteral("title/title"));
    mNone = mShop.find(QStringLiteral("none"));
    mButs = mShop.find(QStringLiteral("buts"));
    mText = mShop.find(QStringLiteral("money"));
    mBuy = mudmain.find(QStringLiteral("buy"));
    mBuyText = mBuy.find(QStringLiteral("text"));
    mBuyInput = mBuy.find(QStringLiteral("Input/InputField"));
    mBuyClose = mBuy.find(QStringLiteral("title/close"));
    mBuyTitle = mBuy.find(QStringLiteral("title/title"));
    mBuySend = mBuy.find(QStringLiteral("Input/Send"));
    mBuyButs = mBuy.find(QStringLiteral("Input/but"));
    Shop_Item_Pool = std::make_unique<ObjectPool>(QStringLiteral("Shop_Item_Pool"), mItem, 35);

    mClose.setClick([this] { Close(); });
    mBuyClose.setClick([this] { closeBuy(); });
    const QList<ui::Node> toggles = mButs.children();
    for (auto it = toggles.rbegin(); it != toggles.rend(); ++it) {
        ui::Node t = *it;
        const QString type = t.name();
        t.setToggleOn([this, type] { ShopList(type); });
    }
    // The node names double as the step names handed to StepQuantity, so renaming a button in the
    // scene means changing this list and that function too.
    for (const char* name : {"jia10", "min", "max", "jian10"}) {
        const QString button = QString::fromLatin1(name);
        mBuyButs.find(button).setClick([this, button] { mBuyInput.setText(items::StepQuantity(button, mBuyInput.text())); });
    }
    mBuyInput.setSubmit([this] { send(); });
    mHandlers.Add(this, {
        {"shop", &Shop::onShop},
        {"shop_reset", &Shop::onShopReset},
    });
}

Shop::~Shop() = default;

ui::Node Shop::Find_obj(const QString& id, const ui::Node& list) { return ui::findLastChild(list, id); }

void Shop::ShopList(const QString& type)
{
    // Emptied first because the block below fills it just for a known currency; otherwise the
    // previous shop's command would stay in place.
    mCommand.clear();
    // The rows of the last listing go back to the pool before new ones are taken, so changing the
    // class does not add to the old list.
    Shop_Item_Pool->Put_All(mList);
    if (const auto currency = items::CurrencyOf(json::text(Shop_Data, "money_type"))) {
        Chinese_Type = currency->chinese;
        The_Type = currency->field;
        mCommand = currency->command;
    }
    mText.setText(QStringLiteral("你目前剩余:") + json::qtext(Shop_Data, "money") + Chinese_Type);
    int listed = 0;
    if (const Json* list = json::child(Shop_Data, "selllist"); list && list->is_array()) {
        for (const Json& offer : *list) {
            if (type != QStringLiteral("all") && json::qtext(offer, "type") != type)
                continue;
            ui::Node row = Shop_Item_Pool->Get();
            row.setParent(mList);
            ++listed;
            const std::int64_t count = json::integer(offer, "count", 0);
            row.find(QStringLiteral("name")).setRichText(json::qtext(offer, "name"));
            row.find(QStringLiteral("value")).setText(json::qtext(offer, "value") + Chinese_Type);
            row.find(QStringLiteral("long")).setRichText(json::qtext(offer, "desc"));
            row.find(QStringLiteral("unit")).setText(items::StockText(count, json::qtext(offer, "unit")));
            row.setName(json::qtext(offer, "id"));
            // Rows are reused, so a click left from an earlier offer has to go before this one's
            // is added; a sold-out offer then stays without a click.
            row.clearClicks();
            // A count of -1 means unlimited stock. A missing count reads as 0, so such an offer is
            // listed but cannot be bought.
            if (count == -1 || count > 0)
                row.onClick([this, id = json::text(offer, "id")] {
                    // The click holds the id, not the offer: Shop_Data may have been replaced or
                    // its stock lowered since the row was made, and the lookup finds the current
                    // entry or nothing.
                    if (const Json* o = offerOf(Shop_Data, id))
                        openBuy(*o);
                });
        }
    }
    show(mNone, listed == 0);
    show(mShop, true);
    show(InIt::mLayout, false);
    if (type == QStringLiteral("all"))
        if (ui::Node first = mButs.firstChild(); first && !first.isOn()) {
            first.clearToggles(); // shown as chosen without listing twice
            first.setOn(true);
            // Puts back a handler like the constructor's, which clearToggles removed; without it,
            // choosing this class later would list nothing. It has to follow setOn, or the list
            // would be built a second time.
            first.onToggleOn([this, name = first.name()] { ShopList(name); });
        }
}

// Copies the id and stock out of the offer, so the dialog does not depend on the reference after
// this call. Shop_Reset keeps the stock copy current.
void Shop::openBuy(const Json& offer)
{
    mBuyTitle.setRichText(json::qtext(offer, "name"));
    mBuyText.setRichText(json::qtext(offer, "desc"));
    mBuyInput.setText(QStringLiteral("1"));
    mBuyId = json::text(offer, "id");
    mBuyStock = json::integer(offer, "count", 0);
    show(mShop, false);
    show(mBuy, true);
    mBuySend.setClick([this] { send(); });
}

void Shop::send()
{
    // Both the send button and the input's submit lead here; a submit that comes when the dialog
    // is already hidden must not buy again.
    if (!mBuy.activeSelf())
        return;
    // The quantity goes into a command line: nothing but a whole number in stock.
    const auto quantity = items::CheckQuantity(mBuyInput.text(), mBuyStock);
    // A refused quantity leaves the dialog open for another try. With a stock of 5 the message
    // names 1 to 5; with -1 the upper bound is kMaxUnlimited.
    if (!quantity) {
        const std::int64_t most = mBuyStock == -1 ? items::kMaxUnlimited : mBuyStock;
        InIt::Rice(QStringLiteral("请输入1到") + QString::number(most) + QStringLiteral("之间的整数"));
        return;
    }
    // The line is built from the parsed number, not from the typed text, so nothing else in the
    // input field can reach the command.
    Main::Send(items::BuyCommand(mCommand, QString::number(*quantity), json::qs(mBuyId),
                                 json::qtext(Shop_Data, "seller")));
    closeBuy();
}

void Shop::closeBuy()
{
    show(mShop, true);
    show(mBuy, false);
}

void Shop::Close()
{
    show(mShop, false);
    show(mBuy, false);
    show(InIt::mLayout, true);
    Shop_Item_Pool->Put_All(mList);
}

void Shop::Shop_Reset(const std::string& id, std::int64_t count)
{
    // The key is tested first because operator[] on a mutable JSON object would insert a null
    // "selllist" when there is none.
    Json* list = Shop_Data.is_object() && Shop_Data.contains("selllist") ? &Shop_Data["selllist"] : nullptr;
    if (!list)
        return;
    const auto left = items::ResetStock(*list, id, count);
    if (!left)
        return;
    // An offer of a class not listed now has no row; its stock in Shop_Data is already changed, so
    // the next listing shows it.
    ui::Node row = Find_obj(json::qs(id), mList);
    if (!row)
        return;
    const Json* offer = offerOf(Shop_Data, id);
    row.find(QStringLiteral("unit")).setText(items::StockText(*left, offer ? json::qtext(*offer, "unit") : QString()));
    // A row whose stock has just run out stops opening the dialog, the same rule ShopList applies
    // when it builds rows; unlimited stock keeps its click.
    if (*left != -1 && *left <= 0)
        row.clearClicks();
    // The dialog may be open on this offer, so send has to check against the new stock: if 5
    // became 2, a quantity of 3 is now refused.
    if (mBuyId == id)
        mBuyStock = *left;
}

void Shop::Update_Text(const QString& key, const QString& value)
{
    // The_Type is empty until a shop with a known currency has been listed; until then no score
    // change may write the balance.
    if (!The_Type.empty() && json::ss(key) == The_Type)
        mText.setText(QStringLiteral("你目前剩余:") + value + Chinese_Type);
}

void Shop::onShop(const Handler::Args& a)
{
    Shop_Data = a.Value();
    ShopList(QStringLiteral("all"));
}

void Shop::onShopReset(const Handler::Args& a)
{
    Shop_Reset(json::text(a.Value(), "id"), json::integer(a.Value(), "sell", 0));
}
