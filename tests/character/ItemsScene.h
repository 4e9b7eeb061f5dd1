#pragma once
// The real game scene with the backpack (and, for the shop tests, the shop
// and the strengthening tab), driven by server messages through the
// dispatcher on a stepped frame clock; commands go to a loopback server.
#include "common/SceneFixture.h"
#include "ui/RichText.h"

#include "character/Backpack.h"
#include "character/Shop.h"
#include "character/Strengthen.h"

#include <memory>


class ItemsScene : public jhtest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        if (HasFatalFailure())
            return;
        pack = install(InIt::Script_Backpack, InIt::mCanvas);
        pack->The_Layout();
        connect();
    }

    // The slots of the grid as "name" (free) or the item id, in order.
    static QStringList names(const ui::Node& list)
    {
        QStringList out;
        for (const ui::Node& n : list.children())
            out << n.name();
        return out;
    }
    // Ids shown, free slots left out.
    static QStringList filled(const ui::Node& list)
    {
        QStringList out = names(list);
        out.removeAll(QStringLiteral("item"));
        return out;
    }
    static QString styled(const QString& s) { return ui::RichText::toStyled(s); }
    static QColor frame(const ui::Node& slot) { return slot.find(QStringLiteral("kuang")).get("color").value<QColor>(); }

    Backpack* pack = nullptr;
};

// The items scene with the shop (on the room panel) and the strengthening tab.
class ShopScene : public ItemsScene {
protected:
    void SetUp() override
    {
        ItemsScene::SetUp();
        shop = std::make_unique<Shop>(InIt::mudmain);
        InIt::Script_Shop = shop.get();
        strengthen = std::make_unique<Strengthen>(InIt::mCanvas);
        InIt::Script_Strengthen = strengthen.get();
    }
    void TearDown() override
    {
        InIt::Script_Strengthen = nullptr;
        strengthen.reset();
        InIt::Script_Shop = nullptr;
        shop.reset();
        ItemsScene::TearDown();
    }
    ui::Node row(const char* id) { return Shop::Find_obj(QString::fromLatin1(id), shop->mList); }
    QString unit(const char* id) { return row(id).find("unit").text(); }
    void quantity(const QString& q) { shop->mBuyInput.setText(q); }
    void press(const char* button) { shop->mBuyButs.find(QString::fromLatin1(button)).click(); }

    static constexpr const char* kSmith = R"({"shop": {"money_type": "gold", "money": 500, "seller": "npc", "selllist": [
        {"id": "sword", "name": "长剑", "value": 80, "desc": "青钢长剑", "count": 5, "unit": "件", "type": "is_item"},
        {"id": "pill", "name": "金创药", "value": 2, "desc": "伤药", "count": -1, "unit": "瓶", "type": "is_danyao"},
        {"id": "heavy", "name": "玄铁重剑", "value": 5000, "desc": "重剑无锋", "count": 0, "unit": "把", "type": "is_item"}]}})";

    std::unique_ptr<Shop> shop;
    std::unique_ptr<Strengthen> strengthen;
};
