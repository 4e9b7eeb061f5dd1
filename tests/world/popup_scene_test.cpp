// The action popup and the look panel on the real game scene.
#include "WorldScene.h"

namespace {

// Adds nothing to WorldScene; it gives these tests a suite name of their own.
class PopupScene : public WorldScene {};

// Builds a popup message with n commands, numbered from 1: entry 2 is labelled 选2 and sends "ask
// 2". Each entry is dumped to text before it goes into the list, so cmdlist holds strings that
// contain JSON, not objects.
std::string popupOf(int n, const char* label)
{
    Json cmds = Json::array();
    for (int i = 1; i <= n; ++i)
        cmds.push_back(Json{{"name", "选" + std::to_string(i)}, {"cmd", "ask " + std::to_string(i)}}.dump());
    return Json{{"popup", {{"text", "你要做什么？"}, {"label", label}, {"cmdlist", cmds}}}}.dump();
}

TEST_F(PopupScene, EightCommandsThenThreeLeaveNoOldButtonVisible)
{
    connect();
    // Both areas are switched on first, so that finding them off afterwards proves the popup
    // message hid them.
    InIt::popup_exit.setActive(true);
    InIt::popup_shop.setActive(true);
    message(popupOf(8, "店小二"));
    EXPECT_TRUE(InIt::popup.activeSelf());
    EXPECT_FALSE(InIt::popup_exit.activeSelf());
    EXPECT_FALSE(InIt::popup_shop.activeSelf());
    EXPECT_EQ(InIt::popup_title.text(), QStringLiteral("店小二"));
    EXPECT_EQ(InIt::popup_text.text(), QStringLiteral("你要做什么？"));
    EXPECT_EQ(texts(shown(InIt::popup_buts)),
              (QStringList{"选1", "选2", "选3", "选4", "选5", "选6", "选7", "选8"}));

    message(popupOf(3, "王五"));
    EXPECT_EQ(texts(shown(InIt::popup_buts)), (QStringList{"选1", "选2", "选3"}));
    // Of the eight buttons six remain: three carry the new commands and three are hidden spares. A
    // spare is named "item", which is why that name is counted three times below.
    EXPECT_EQ(InIt::popup_buts.childCount(), 6) << "at most six buttons are kept";
    EXPECT_EQ(names(InIt::popup_buts.children()).count("item"), 3);

    // Index 1 is the second visible button, hence "ask 2". The click also closes the popup and
    // returns its buttons, so afterwards all of them bear the spare name again.
    shown(InIt::popup_buts)[1].click();
    EXPECT_EQ(sent(), QStringList{"ask 2"});
    EXPECT_FALSE(InIt::popup.activeSelf());
    EXPECT_TRUE(shown(InIt::popup_buts).isEmpty());
    for (const ui::Node& b : InIt::popup_buts.children())
        EXPECT_EQ(b.name(), QStringLiteral("item"));
}

TEST_F(PopupScene, EntriesThatAreNotJsonAreCountedButStayHidden)
{
    // The four entries are plain text, an object written as a string, a real object, and a string
    // that parses to an array. Each gets a button, but only the two that yield an object with a
    // name are shown.
    message(R"({"popup": {"text": "t", "label": "l", "cmdlist": ["plain words", "{\"name\": \"好\", \"cmd\": \"ok\"}", {"name": "对象", "cmd": "obj"}, "[1]"]}})");
    EXPECT_EQ(InIt::popup_buts.childCount(), 4);
    EXPECT_EQ(texts(shown(InIt::popup_buts)), (QStringList{"好", "对象"}));
}

TEST_F(PopupScene, ClosingFreesTheButtonsAndHidesTheAreas)
{
    message(popupOf(2, "l"));
    // Closing by the title button has to free the buttons just as choosing a command does.
    InIt::popup.find("popup/title/close").click();
    EXPECT_FALSE(InIt::popup.activeSelf());
    EXPECT_TRUE(shown(InIt::popup_buts).isEmpty());
}

TEST_F(PopupScene, LookShowsPortraitGaugesAndButtons)
{
    connect();
    // The numbers come in mixed forms: qi as numbers, 30 of 120 giving a slider at 0.25, and neili
    // as the string "50", which must still appear in the "50/0" label.
    message(R"({"do_Look": {"name": "王五", "long": "一个精壮的汉子。", "sex": "男性", "icon": "7",
        "qi": 30, "max_qi": 120, "neili": "50", "max_neili": 0,
        "cmdlist": [{"name": "<#FF4040>杀死</color>", "cmd": "kill wang"}, {"name": "交谈", "cmd": "ask wang"}]}})");
    EXPECT_TRUE(InIt::player.activeSelf());
    EXPECT_EQ(InIt::player_name.text(), QStringLiteral("王五"));
    EXPECT_TRUE(InIt::player_head_main.activeSelf());
    EXPECT_EQ(InIt::player_head.pictureName(), QStringLiteral("7"));
    const ui::Node qi = InIt::player_qi.find("Slider");
    EXPECT_DOUBLE_EQ(qi.value(), 0.25);
    EXPECT_EQ(qi.find("value").text(), QStringLiteral("30/120"));
    const ui::Node neili = InIt::player_neili.find("Slider");
    EXPECT_DOUBLE_EQ(neili.value(), 0.0) << "a maximum of 0 gives 0";
    EXPECT_EQ(neili.find("value").text(), QStringLiteral("50/0"));

    const QList<ui::Node> buts = shown(InIt::player_buts);
    ASSERT_EQ(buts.size(), 2);
    EXPECT_TRUE(buts[0].text().contains(QStringLiteral("杀死")));
    EXPECT_FALSE(buts[0].text().contains(QStringLiteral("<#"))) << "colour tag became markup";
    // Choosing a command sends it and closes the look panel, so the next message has to open it
    // afresh.
    buts[1].click();
    EXPECT_EQ(sent(), QStringList{"ask wang"});
    EXPECT_FALSE(InIt::player.activeSelf());

    // A second look with icon 0 and no commands must clear what the first left behind: the
    // portrait is hidden and neither old button stays visible.
    message(R"({"do_Look": {"name": "木箱", "long": "", "icon": 0, "qi": 0, "max_qi": 0, "neili": 0, "max_neili": 0, "cmdlist": []}})");
    EXPECT_FALSE(InIt::player_head_main.activeSelf());
    EXPECT_TRUE(shown(InIt::player_buts).isEmpty());

    InIt::player.find("player/close").click();
    EXPECT_FALSE(InIt::player.activeSelf());
}

} // namespace
