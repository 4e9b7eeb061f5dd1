// Pictures of the backpack (many levels, both marks), the equipment chooser,
// the warehouse, the shop and its buy dialog, and the strengthening tab. Each
// must come out as a full, painted frame; with JH_SCREENSHOT_DIR set they are
// also saved there as PNG files.
#include "ItemsScene.h"

#include "character/Shop.h"
#include "character/Strengthen.h"

#include <QDir>
#include "common/Pictures.h"

#include <QImage>
#include <QSet>

namespace {

// Each test feeds server messages into the live scene, opens a panel and calls shoot, so a picture
// depends on everything sent and opened before it in the same test. The backpack test works on the
// pack that ItemsScene installs. The two shop tests build their own Shop on the stack and point
// InIt::Script_Shop at it before the shop message goes out, then close it and clear the pointer
// before the object dies.
class ItemsScreenshot : public ItemsScene {
protected:
    void fillPack()
    {
        message(R"({"pack_count": {"max_pack_count": 40}})");
        // The 18 entries stay under the limit of 40 and run from level 0 to 25. The first four
        // cover the flag combinations: ruanjia1 has is_locking and is_jianding, yaodai1 only the
        // first, jinjie1 only the second, yupei1 neither. changjian1 and changjian2 share a name,
        // so only their ids tell them apart.
        message(R"({"add_item": {"target": "pack", "data": {
            "ruanjia1": {"name": "金丝软甲", "type": "is_item", "lvl": 25, "can_eq": 5, "is_locking": 1, "is_jianding": 1},
            "yaodai1": {"name": "犀角腰带", "type": "is_item", "lvl": 18, "can_eq": 7, "is_locking": 1},
            "jinjie1": {"name": "金戒指", "type": "is_item", "lvl": 14, "can_eq": 3, "is_jianding": 1},
            "yupei1": {"name": "玉佩", "type": "is_item", "lvl": 10, "can_eq": 2},
            "huwan1": {"name": "牛皮护腕", "type": "is_item", "lvl": 7, "can_eq": 6},
            "changjian1": {"name": "长剑", "type": "is_item", "lvl": 3, "can_eq": 0, "unit": "把"},
            "changjian2": {"name": "长剑", "type": "is_item", "lvl": 3, "can_eq": 0, "unit": "把"},
            "mujian1": {"name": "木剑", "type": "is_item", "lvl": 0, "can_eq": 0},
            "buyi1": {"name": "粗布衣", "type": "is_item", "lvl": 1, "can_eq": 5, "equ_true": 1},
            "lanbaoshi": {"name": "蓝宝石", "type": "is_baoshi", "lvl": 13, "count": 2, "unit": "颗", "is_jianding": 1},
            "hongbaoshi": {"name": "红宝石", "type": "is_baoshi", "lvl": 8, "count": 1, "unit": "颗"},
            "xuelian": {"name": "天山雪莲", "type": "is_danyao", "lvl": 20, "count": 1, "unit": "朵", "is_locking": 1},
            "huiqi": {"name": "回气丹", "type": "is_danyao", "lvl": 4, "count": 3, "unit": "颗"},
            "jinchuang": {"name": "金创药", "type": "is_danyao", "lvl": 1, "count": 12, "unit": "瓶"},
            "taiji": {"name": "太极拳经", "type": "is_book", "lvl": 17, "count": 1, "unit": "本", "is_locking": 1},
            "jianpu": {"name": "基本剑法谱", "type": "is_book", "lvl": 2, "count": 1, "unit": "本"},
            "huoshi": {"name": "火石", "type": "0", "lvl": 0, "count": 4, "unit": "块"},
            "mixin": {"name": "密信", "type": "is_quest", "lvl": 1}}}})");
        // Names an id from the message before, and its location 5 agrees with that entry's can_eq
        // 5 and equ_true 1; change them together.
        message(R"({"eq": {"data": [{"id": "buyi1", "location": 5}]}})");
    }
};

TEST_F(ItemsScreenshot, BackpackChooserAndWarehouse)
{
    fillPack();
    pack->Open();
    shoot("backpack");

    pack->equipment[0].click();
    shoot("equip-chooser");
    // Put away by hand, so that it does not stay up in the warehouse picture.
    InIt::ye2.setActive(false);

    // num matches the four entries of the list; keep the two in step when adding one.
    message(R"({"cangku": {"num": 4, "max_num": 20, "list": {
        "canye": {"name": "残页", "count": 3, "lvl": 9, "type": "is_book"},
        "gangdao1": {"name": "钢刀", "count": 1, "lvl": 6, "type": "is_item", "is_jianding": 1},
        "xuantie1": {"name": "玄铁重剑", "count": 1, "lvl": 21, "type": "is_item", "is_locking": 1},
        "shengzi": {"name": "麻绳", "count": 1, "lvl": 1, "type": "0"}}}})");
    shoot("warehouse");
}

// The shop as a side sheet of a 1280 x 720 window, its list at the window's
// height, and the buy dialog in the middle.
TEST_F(ItemsScreenshot, ShopInAWideWindow)
{
    // Window and root item are sized separately and must agree, or the layout and the picture
    // would differ in size.
    window->resize(1280, 720);
    root->setSize(QSizeF(1280, 720));
    Shop shop(InIt::mudmain);
    InIt::Script_Shop = &shop;
    message(R"({"shop": {"money_type": "gold", "money": 920, "seller": "tiejiang", "selllist": [
        {"id": "changjian", "name": "长剑", "value": 80, "desc": "一把寻常的青钢长剑，剑身三尺，锋口雪亮。", "count": -1, "unit": "把", "type": "is_item"},
        {"id": "gangdao", "name": "钢刀", "value": 150, "desc": "厚背薄刃的钢刀，劈砍有力。", "count": 5, "unit": "把", "type": "is_item"},
        {"id": "douli", "name": "斗笠", "value": 20, "desc": "竹篾编的斗笠，遮阳挡雨。", "count": -1, "unit": "顶", "type": "is_item"},
        {"id": "jinchuang", "name": "金创药", "value": 2, "desc": "行走江湖必备的伤药。", "count": 12, "unit": "瓶", "type": "is_danyao"}]}})");
    shoot("wide-1280-shop");
    // The room it hides beside it gives way to ink hills, not an empty page.
    EXPECT_FALSE(InIt::mLayout.activeSelf());
    // activeInHierarchy also needs every ancestor active, so this proves the hills can show, not
    // just that their own flag is set.
    EXPECT_TRUE(InIt::mudmain.find("hills").activeInHierarchy());
    Shop::Find_obj("gangdao", shop.mList).click();
    shoot("wide-1280-buy");
    shop.Close();
    EXPECT_FALSE(InIt::mudmain.find("hills").activeInHierarchy()) << "the room back";
    // The pointer must not outlive the local Shop. The checks above are EXPECTs, which do not
    // return on failure, so this line is still reached.
    InIt::Script_Shop = nullptr;
}

TEST_F(ItemsScreenshot, ShopBuyDialogAndStrengthening)
{
    Shop shop(InIt::mudmain);
    InIt::Script_Shop = &shop;
    // Adds to the wide window's goods one with count 0 and a value of 5000, above the money of
    // 920. For gangdao, 920 / 150 gives 6 whole pieces while count is 5, so the count is the
    // smaller bound.
    message(R"({"shop": {"money_type": "gold", "money": 920, "seller": "tiejiang", "selllist": [
        {"id": "changjian", "name": "长剑", "value": 80, "desc": "一把寻常的青钢长剑，剑身三尺，锋口雪亮。", "count": -1, "unit": "把", "type": "is_item"},
        {"id": "gangdao", "name": "钢刀", "value": 150, "desc": "厚背薄刃的钢刀，劈砍有力。", "count": 5, "unit": "把", "type": "is_item"},
        {"id": "xuantiejian", "name": "玄铁重剑", "value": 5000, "desc": "重剑无锋，大巧不工。", "count": 0, "unit": "把", "type": "is_item"},
        {"id": "douli", "name": "斗笠", "value": 20, "desc": "竹篾编的斗笠，遮阳挡雨。", "count": -1, "unit": "顶", "type": "is_item"},
        {"id": "jinchuang", "name": "金创药", "value": 2, "desc": "行走江湖必备的伤药。", "count": 12, "unit": "瓶", "type": "is_danyao"}]}})");
    shoot("shop");
    Shop::Find_obj("gangdao", shop.mList).click();
    shoot("buy-dialog");
    shop.Close();
    InIt::Script_Shop = nullptr;

    Strengthen strengthen(InIt::mCanvas);
    // The parent goes active first, since nothing under an inactive node shows; the score sheet is
    // then hidden to leave the panel to the strengthening tab.
    InIt::mCanvas.find("figure").setActive(true);
    InIt::mCanvas.find("figure/score").setActive(false);
    InIt::mCanvas.find("figure/buts/strengthen").setOn(true);
    strengthen.Set_StrengThen_Active(Strengthen::kStrengthen, true);
    // In each entry index is five times lvl, as in 15 for level 3. The levels include 0, some in
    // between and 身体 at its max_lvl of 10.
    message(R"({"strengthen": {"兵器": {"index": 15, "lvl": 3, "max_lvl": 10}, "头部": {"index": 0, "lvl": 0, "max_lvl": 10},
        "颈部": {"index": 5, "lvl": 1, "max_lvl": 10}, "首饰": {"index": 0, "lvl": 0, "max_lvl": 10},
        "披风": {"index": 10, "lvl": 2, "max_lvl": 10}, "身体": {"index": 50, "lvl": 10, "max_lvl": 10},
        "腕部": {"index": 0, "lvl": 0, "max_lvl": 10}, "腰部": {"index": 5, "lvl": 1, "max_lvl": 10},
        "脚部": {"index": 0, "lvl": 0, "max_lvl": 10}}})");
    // The text is pasted into the JSON unescaped, so a line must hold no quote or backslash. The
    // last one ends at level 3, the lvl sent for 兵器 above.
    for (const char* line : {"兵器强化成功，提升到2级！", "兵器强化失败，花去300铜币。", "兵器强化成功，提升到3级！"})
        message(std::string(R"({"write_qhua": ")") + line + "\"}");
    shoot("strengthen");
}

} // namespace
