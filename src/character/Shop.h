#pragma once
// The shop: what a seller offers, by class, in one of five currencies, with
// the player's balance; and the buy dialog that checks the quantity and sends
// the purchase line of the currency. It keeps the last "shop" message.
//
// Scene use: create one Shop on InIt::mudmain after InIt::Create and set
// InIt::Script_Shop.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <QString>
#include <memory>

class ObjectPool;

class Shop {
public:
    explicit Shop(const ui::Node& mudmain);
    ~Shop();
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;

    // Lists the offers of one class ("all": every offer) and shows the window.
    void ShopList(const QString& type);
    // Stock of offer id lowered by count (never an unlimited one).
    void Shop_Reset(const std::string& id, std::int64_t count);
    // A score change: the balance follows when key is the listed currency's field.
    void Update_Text(const QString& key, const QString& value);
    static ui::Node Find_obj(const QString& id, const ui::Node& list);

    void Close();

    Json Shop_Data = Json::object();
    QString Chinese_Type;
    std::string The_Type;

    ui::Node mShop, mList, mItem, mClose, mTitle, mNone, mButs, mText;
    ui::Node mBuy, mBuyText, mBuyInput, mBuyClose, mBuyTitle, mBuySend, mBuyButs;
    std::unique_ptr<ObjectPool> Shop_Item_Pool;

private:
    void onShop(const Handler::Args& a);
    void onShopReset(const Handler::Args& a);
    void openBuy(const Json& offer);
    void send();
    void closeBuy();

    Handlers mHandlers;
    QString mCommand;
    std::string mBuyId;          // the offer in the dialog
    std::int64_t mBuyStock = 0;  // its stock when the dialog opened
};
