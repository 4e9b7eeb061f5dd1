// Pictures of the game screen in a room in a wide window (1920 x 1080 and
// 1280 x 720) and a phone one (720 x 1280), each plain, with the chat window
// open and with the backpack open. Each must be a full, painted frame with
// the panel on it, unscaled in the wide window; with JH_SCREENSHOT_DIR set
// they are saved there as PNG files.
#include "world/WorldScene.h"

#include "character/Backpack.h"

namespace {

class Layouts : public WorldScene {
protected:
    Layouts() { shotSettleMs = 400; } // the map's centring runs on Qt's animation clock

    void SetUp() override
    {
        WorldScene::SetUp();
        if (HasFatalFailure())
            return;
        pack = install(InIt::Script_Backpack, InIt::mCanvas);
        pack->The_Layout();
    }

    void enterRoom()
    {
        writeMap("yangzhou", kYangzhouSquare);
        message(R"({"city": "yangzhou", "where": "0,0"})", 6);
        message(R"({"room": {"name": "扬州-中央广场", "desc": "这里是扬州城的中心，一个宽阔的广场，青石铺地。广场中央有一块<#8A2F1C>石碑</color>，四周人来人往，一个说书人正摆开架势招揽听众。"},
            "items": {"shuoshu": {"name": "说书人", "icon": "3", "sex": "男性"},
                      "hudaniang": {"name": "胡大娘", "icon": "2", "sex": "女性"},
                      "xiaoer": {"name": "店小二"}},
            "room_but": [{"name": "打坐", "cmd": "dazuo"}, {"name": "吐纳", "cmd": "tuna"}, {"name": "练功", "cmd": "lian"}]})", 4);
        for (const char* line : {"你来到了中央广场。", "说书人一拍醒木：“上回说到……”", "<#52DB58>胡大娘</color>向你点了点头。"})
            Main::Writ(QString::fromUtf8(line));
        for (const char* m : {
                 R"({"chat": {"ch": "chat", "time": 1766400100, "pd_name": "闲聊", "name": "张三", "uid": "u7", "sex": "男性", "icon": "3", "content": "有人一起去武当山吗？"}})",
                 R"({"chat": {"ch": "fam", "time": 1766400130, "pd_name": "门派", "name": "胡大娘", "uid": "u8", "sex": "女性", "icon": "2", "content": "我去，东门见。"}})",
                 R"({"chat": {"ch": "sys", "time": 1766400200, "pd_name": "系统", "content": "服务器将于今晚十点维护。"}})"})
            message(m, 2);
        message(R"({"pack_count": {"max_pack_count": 40}})");
        message(R"({"add_item": {"target": "pack", "data": {
            "changjian1": {"name": "长剑", "type": "is_item", "lvl": 3, "can_eq": 0, "unit": "把"},
            "buyi1": {"name": "粗布衣", "type": "is_item", "lvl": 1, "can_eq": 5, "equ_true": 1},
            "huiqi": {"name": "回气丹", "type": "is_danyao", "lvl": 4, "count": 3, "unit": "颗"},
            "jianpu": {"name": "基本剑法谱", "type": "is_book", "lvl": 2, "count": 1, "unit": "本"}}}})");
        message(R"({"eq": {"data": [{"id": "buyi1", "location": 5}]}})");
    }

    void resize(QSize size)
    {
        window->resize(size);
        root->setSize(size);
        frames(2);
        shotSize = window->size();
    }

    Backpack* pack = nullptr;
};

TEST_F(Layouts, RoomChatAndBackpackInEachWindow)
{
    enterRoom();
    struct Window { QSize size; const char* name; };
    for (const Window& w : {Window{{1920, 1080}, "wide-1920"}, Window{{1280, 720}, "wide-1280"},
                            Window{{720, 1280}, "phone"}}) {
        resize(w.size);
        const QString name = QString::fromLatin1(w.name);
        shoot(qPrintable(name + "-room"), {InIt::map_main, InIt::desc_main, InIt::xin_main, InIt::chat_main, InIt::mMainBeibao});
        if (w.size.width() > w.size.height()) {
            // Nothing is scaled: one interface unit is one pixel.
            EXPECT_DOUBLE_EQ(InIt::mCanvas.scale(), 1.0);
            EXPECT_EQ(InIt::mCanvas.size(), QSizeF(w.size));
        }

        InIt::chat_but.click();
        shoot(qPrintable(name + "-chat"), {InIt::liaotian_main, InIt::desc_main});
        InIt::liaotian_main.find("close").click();
        frames(2);
        EXPECT_FALSE(InIt::liaotian_main.activeSelf());

        pack->Open();
        shoot(qPrintable(name + "-backpack"), {pack->mBackPack});
        const QRectF sheet = pack->mBackPack.item()->mapRectToScene(
            QRectF(QPointF(), pack->mBackPack.size()));
        EXPECT_LE(sheet.width(), 720.5) << name.toStdString() << ": a sheet, not stretched";
        pack->Close();
        frames(2);
    }
}

} // namespace
