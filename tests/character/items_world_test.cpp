// Items against the development world, played by tapping the scene's nodes:
// buy a sword with copper, wear it, take it off, store it, fetch it back,
// sell it, and find the same state after logging in again.
#include "world/SandboxWorld.h"

#include "character/Backpack.h"
#include "character/Shop.h"
#include "protocol/KeyTable.h"

namespace {

// Plays one trader's item round trip against a running sandbox server. Each step taps a node or
// sends a command, then playUntil waits for the reply to show in Data::me or in a panel before the
// next step starts. The id of the bought sword ties the steps together, and money() gives the
// purse at fixed points for comparison. At the end the client state is thrown away and rebuilt
// from a second login, so what is then compared has come from the server.
class ItemsWorld : public SandboxWorld {
protected:
    void SetUp() override
    {
        SandboxWorld::SetUp();
        // Both panels must be installed before play(), which calls The_Layout through pack.
        pack = install(InIt::Script_Backpack, InIt::mCanvas);
        shop = install(InIt::Script_Shop, InIt::mudmain);
    }

    // Connects with the record as it is and waits for the room.
    void play()
    {
        // Runs twice: for the new character from enter(), and after the second login, once the old
        // main has been reset.
        startGame();
        pack->The_Layout();
    }
    void enter()
    {
        // A failed ASSERT returns from the helper it is in and no further, so the wrapper is what
        // stops enter() here. The final wait for the storyteller's button shows that the room has
        // arrived.
        ASSERT_NO_FATAL_FAILURE(account(QStringLiteral("trader"), QStringLiteral("13800000201")));
        play();
        ASSERT_NO_FATAL_FAILURE(nameCharacter(QStringLiteral("货郎")));
        ASSERT_TRUE(playUntil([] { return roomButton(QStringLiteral("说书人")).valid(); }));
    }
    // Returns the first shown child whose text contains label, so extra text or markup around it
    // does no harm. With no match the node is invalid, which lets callers poll with valid().
    static ui::Node button(const ui::Node& list, const QString& label)
    {
        for (const ui::Node& b : shown(list))
            if (b.text() == label || b.text().contains(label))
                return b;
        return {};
    }
    static ui::Node roomButton(const QString& name) { return button(InIt::rw, name); }
    // Taps a button of the action popup once it shows.
    bool popupChoice(const QString& label)
    {
        // The popup may be open with other buttons, so both conditions are awaited. On a time-out
        // nothing is tapped and the caller gets false.
        if (!playUntil([&] { return InIt::popup.activeSelf() && button(InIt::popup_buts, label).valid(); }))
            return false;
        button(InIt::popup_buts, label).click();
        return true;
    }
    // Sends all steps without waiting for the rooms between and checks just the name of the last
    // one.
    bool walk(std::initializer_list<const char*> dirs, const QString& arrive)
    {
        for (const char* d : dirs)
            Main::Send(QString::fromLatin1(d));
        return playUntil([&] { return face->Room().mRoomName.text().contains(arrive); });
    }
    // Looks the row up afresh on each call, so its validity tells whether the piece is in the list
    // at that moment.
    ui::Node slot(const QString& id) { return Backpack::Find_obj(id, pack->mBackPackList); }
    // The id of the carried piece named name, or "".
    static QString carried(const char* name)
    {
        // Stops at the first entry with that name. The wait after buying therefore relies on the
        // starting pack holding no such sword.
        for (auto it = Data::me.Backpack.begin(); it != Data::me.Backpack.end(); ++it)
            if (json::text(it.value(), "name") == name)
                return json::qs(it.key());
        return {};
    }
    std::int64_t money()
    {
        // Emptied first, so that the wait below can't be satisfied by an old balance. A time-out
        // gives -1.
        Data::me.Score = Json::object();
        Main::Send(QStringLiteral("score"));
        if (!playUntil([] { return json::has(Data::me.Score, "money"); }))
            return -1;
        return json::integer(Data::me.Score, "money", -1);
    }

    Backpack* pack = nullptr;
    Shop* shop = nullptr;
};

TEST_F(ItemsWorld, BuyWearStoreFetchSellAndLogInAgain)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    // The pack must have loaded before anything is compared with it.
    ASSERT_TRUE(playUntil([] { return Data::me.Max_pack_count == 40 && !Data::me.Backpack.empty(); }));
    const std::int64_t start = money();
    ASSERT_GT(start, 80);

    // The smith sells for copper.
    ASSERT_TRUE(walk({"east", "east", "south"}, QStringLiteral("铁匠铺")));
    ASSERT_TRUE(playUntil([] { return roomButton(QStringLiteral("王铁匠")).valid(); }));
    roomButton(QStringLiteral("王铁匠")).click();
    ASSERT_TRUE(popupChoice(QStringLiteral("买兵器")));
    ASSERT_TRUE(playUntil([this] { return shop->mShop.activeSelf(); }));
    EXPECT_EQ(shop->mText.text(), QStringLiteral("你目前剩余:") + QString::number(start) + QStringLiteral("铜币"));
    ui::Node sword = Shop::Find_obj(QStringLiteral("changjian"), shop->mList);
    ASSERT_TRUE(sword.valid());
    EXPECT_EQ(sword.find("unit").text(), QStringLiteral("无限购买"));
    sword.click();
    // No wait here: the dialog must open within the click. The amount is left as offered, and the
    // balance check below expects one sword at 80.
    ASSERT_TRUE(shop->mBuy.activeSelf());
    shop->mBuySend.click();
    ASSERT_TRUE(playUntil([] { return !carried("长剑").isEmpty(); }));
    const QString id = carried("长剑");
    EXPECT_EQ(money(), start - 80);
    roomButton(QStringLiteral("王铁匠")).click(); // the list again shows the new balance
    ASSERT_TRUE(popupChoice(QStringLiteral("买兵器")));
    // Waits for the text and not for the sheet, which may still be open with the old balance. With
    // 1000 at the start it looks for 920.
    ASSERT_TRUE(playUntil([&] { return shop->mText.text().contains(QString::number(start - 80)); }));
    shop->mClose.click();

    // Wear it: slot 0 shows it; take it off: slot 0 is empty again.
    InIt::mMainBeibao.click();
    ASSERT_TRUE(playUntil([&] { return pack->Shown() && slot(id).valid(); }));
    slot(id).click();
    ASSERT_TRUE(popupChoice(QStringLiteral("装备")));
    ASSERT_TRUE(playUntil([&] { return pack->equipment[0].find("Text").text().contains(QStringLiteral("长剑")); }));
    EXPECT_FALSE(slot(id).valid());
    pack->equipment[0].click();
    ASSERT_TRUE(popupChoice(QStringLiteral("卸下")));
    // An empty slot shows its bare label, so this is an exact comparison, unlike the contains used
    // while the sword is worn.
    ASSERT_TRUE(playUntil([&] { return pack->equipment[0].find("Text").text() == QStringLiteral("兵器"); }));
    ASSERT_TRUE(playUntil([&] { return slot(id).valid(); }));

    // Into the warehouse and back.
    slot(id).click();
    ASSERT_TRUE(popupChoice(QStringLiteral("存入仓库")));
    // Panel and data are both checked, so a row removed without the data following would fail.
    ASSERT_TRUE(playUntil([&] { return !slot(id).valid() && !Data::me.Backpack.contains(json::ss(id)); }));
    pack->mBackPack.find("items/mystore").click();
    ASSERT_TRUE(playUntil([this] { return pack->mStore.activeSelf(); }));
    ui::Node stored = Backpack::Find_obj(id, pack->mStoreList);
    ASSERT_TRUE(stored.valid());
    // Taking a piece out needs no popup choice; the tap on the row is enough.
    stored.click();
    ASSERT_TRUE(playUntil([&] { return Data::me.Backpack.contains(json::ss(id)) && slot(id).valid(); }));
    EXPECT_TRUE(playUntil([&] { return !Backpack::Find_obj(id, pack->mStoreList).valid(); })) << Data::me.Warehouse.dump();
    // A copy taken once the sword has left the warehouse, as the baseline for the count after the
    // second login.
    const Json storedList = Data::me.Warehouse["list"];
    pack->mStore.find("close").click();

    // Sell it.
    slot(id).click();
    ASSERT_TRUE(popupChoice(QStringLiteral("出售")));
    ASSERT_TRUE(playUntil([&] { return !Data::me.Backpack.contains(json::ss(id)); }));
    const std::int64_t after = money();
    // The sale brings 40, half the price, so a start of 1000 ends at 960.
    EXPECT_EQ(after, start - 80 + 40);
    const Json carriedNow = Data::me.Backpack;

    // Log in again: the same backpack, warehouse and purse.
    pack->Close();
    Main::CloseSocket();
    main.reset();
    // The second login supplies a new loginkey, read from the last element of the data array. The
    // password goes out as its MD5 digest.
    const QJsonObject login = sandbox->get("/vorn/login.php", {{"user", "trader"}, {"pass", SaveFile::GenerateMD5("secret")}, {"ip", "127.0.0.1"}});
    const QString key = login.value("data").toArray().last().toObject().value("loginkey").toString();
    // Saved before Data::me is replaced. The new Player starts without the old backpack and
    // warehouse, so the checks below can't pass on leftovers.
    const QString uid = Data::me.UID;
    Data::me = Player(QStringLiteral("127.0.0.1"), sandbox->gamePort(), QStringLiteral("trader"), key);
    Data::me.UID = uid;
    Data::me.Phone = QStringLiteral("13800000201");
    play();
    ASSERT_TRUE(playUntil([] { return !Data::me.Backpack.empty(); }));
    // Equal size together with every old key being present means the two sets of ids are the same.
    EXPECT_EQ(Data::me.Backpack.size(), carriedNow.size());
    for (auto it = carriedNow.begin(); it != carriedNow.end(); ++it)
        EXPECT_TRUE(Data::me.Backpack.contains(it.key())) << it.key();
    EXPECT_FALSE(Data::me.Backpack.contains(json::ss(id)));
    EXPECT_EQ(money(), after);
    Main::Send(QStringLiteral("mystore"));
    // mStore was closed before the sale, so its being active again shows that this request was
    // answered.
    ASSERT_TRUE(playUntil([this] { return pack->mStore.activeSelf(); }));
    EXPECT_EQ(Data::me.Warehouse["list"].size(), storedList.size());
}

} // namespace
