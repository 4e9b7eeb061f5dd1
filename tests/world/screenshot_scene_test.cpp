// Pictures of the main screen in a room, the action popup and the chat
// window, drawn from server messages. Each must come out as a full, painted
// frame; with JH_SCREENSHOT_DIR set they are also saved there as PNG files.
#include "WorldScene.h"

#include "common/TapPairs.h"
#include "protocol/Prompts.h"

namespace {

// Every test here starts with enterRoom() and then opens the layer it wants a picture of. Tests
// that change the window size also change shotSize, so that the picture and the window agree, and
// put both back before they go on.
class Screens : public WorldScene {
protected:
    Screens()
    {
        shotSettleMs = 500; // the map's centring runs on Qt's animation clock
        // The portrait size. The settings and new-character tests repeat 720 by 1280 as literals
        // when they return to it, so a change here has to be made there too.
        shotSize = QSize(720, 1280);
    }

    // Puts the player in a room with four characters, one object and one chat line. The characters
    // differ on purpose: 店小二 comes without icon or sex, and the last name carries colour markup,
    // so the room list is drawn with incomplete and with marked-up entries.
    void enterRoom()
    {
        enterSquare(R"({"shuoshu": {"name": "说书人", "icon": "3", "sex": "男性"},
                        "hudaniang": {"name": "胡大娘", "icon": "2", "sex": "女性"},
                        "xiaoer": {"name": "店小二"},
                        "u42": {"name": "<#3F6F9A>令狐冲</color>", "icon": "5", "sex": "男性"}})",
                    R"([{"name": "石碑", "cmd": "look shibei"}])");
        message(R"({"chat": {"ch": "chat", "time": 1766400000, "pd_name": "闲聊", "name": "张三", "uid": "u7", "sex": "男性", "icon": "3", "content": "有人一起去武当山吗？"}})", 4);
    }
};

TEST_F(Screens, MainScreenInARoom)
{
    enterRoom();
    shoot("main", {InIt::hp_title, InIt::map_main, InIt::desc_main, InIt::xin_main, InIt::chat_main});
    // One click on the map's control is the whole difference between the two pictures; the room
    // and its messages stay the same.
    InIt::map_model.click();
    shoot("main_locked", {InIt::map_main});
}

TEST_F(Screens, ActionPopup)
{
    enterRoom();
    // Each entry of this cmdlist is a string that itself holds a JSON object, hence the escaped
    // quotes. The do_Look message in the next test takes plain objects instead, so entries can't
    // be copied from one to the other as they are.
    message(R"({"popup": {"label": "说书人", "text": "说书人一拍醒木：“这位客官，想听点什么？”", "cmdlist": [
        "{\"name\": \"查看\", \"cmd\": \"look shuoshu\"}", "{\"name\": \"打听消息\", \"cmd\": \"ask shuoshu news\"}",
        "{\"name\": \"听书\", \"cmd\": \"ask shuoshu story\"}", "{\"name\": \"点一段书\", \"cmd\": \"ask shuoshu request\"}",
        "{\"name\": \"打赏\", \"cmd\": \"ask shuoshu tip\"}", "{\"name\": \"江湖传闻\", \"cmd\": \"ask shuoshu rumor\"}",
        "{\"name\": \"领取任务\", \"cmd\": \"quest\"}", "{\"name\": \"告辞\", \"cmd\": \"ask shuoshu bye\"}"]}})", 4);
    shoot("popup", {InIt::popup, InIt::popup_buts});
}

TEST_F(Screens, LookPanel)
{
    enterRoom();
    // The values are partly used up, 320 of 400 (0.8) and 150 of 300 (0.5), so that a bar drawn
    // full or empty would stand out in the picture. One button label carries colour markup.
    message(R"({"do_Look": {"name": "说书人", "long": "一个五十来岁的老先生，手摇折扇，面前摆着一块醒木。他一开口，四周的人便安静下来。", "sex": "男性", "icon": "3",
        "qi": 320, "max_qi": 400, "neili": 150, "max_neili": 300,
        "cmdlist": [{"name": "交谈", "cmd": "select shuoshu"}, {"name": "<#F3FF40>打赏</color>", "cmd": "ask shuoshu tip"}, {"name": "听书", "cmd": "ask shuoshu story"}]}})", 4);
    shoot("look", {InIt::player, InIt::player_head_main});
}

TEST_F(Screens, ChatWindow)
{
    enterRoom();
    InIt::chat_but.click();
    frames(3);
    // One message for each shape a chat line can take here: with a title and an inline sprite,
    // from either sex, from another server, and the sys and rumor lines, which have no name, uid
    // or icon. The times rise by 30 to 50 seconds except for a jump of 700 before the es line.
    const char* msgs[] = {
        R"({"chat": {"ch": "chat", "time": 1766400100, "pd_name": "闲聊", "name": "张三", "uid": "u7", "sex": "男性", "icon": "3", "title": "大侠", "content": "有人一起去武当山吗？<sprite name=1>"}})",
        R"({"chat": {"ch": "fam", "time": 1766400130, "pd_name": "门派", "name": "胡大娘", "uid": "u8", "sex": "女性", "icon": "2", "content": "我去，东门见。"}})",
        R"({"chat": {"ch": "chat", "time": 1766400160, "pd_name": "闲聊", "name": "令狐冲", "uid": "u100", "sex": "男性", "icon": "5", "content": "好，这就出发！"}})",
        R"({"chat": {"ch": "sys", "time": 1766400200, "pd_name": "系统", "content": "服务器将于今晚十点维护。"}})",
        R"({"chat": {"ch": "es", "time": 1766400900, "server": "二区", "pd_name": "跨服", "name": "岳灵珊", "uid": "u9", "sex": "女性", "icon": "4", "content": "二区的朋友们好！"}})",
        R"({"chat": {"ch": "rumor", "time": 1766400950, "pd_name": "谣言", "content": "听说有人在瘦西湖边捡到了一把宝剑。"}})",
    };
    for (const char* m : msgs)
        message(m, 2);
    frames(20);
    shoot("chat", {InIt::liaotian_main});

    // Filled past its newest kChatRows in one burst: it shows the newest,
    // its rows laid one under the other from the top, none pushed out left behind.
    for (int i = 0; i < Interface::kChatRows + 40; ++i)
        Main::ParsingText(R"({"chat": {"ch": "chat", "time": )" + std::to_string(1766401000 + i)
                          + R"(, "pd_name": "闲聊", "name": ")" + (i % 2 ? "张三" : "胡大娘") + R"(", "uid": "u)"
                          + std::to_string(7 + i % 2) + R"(", "sex": ")" + (i % 2 ? "男性" : "女性") + R"(", "icon": ")"
                          + (i % 2 ? "3" : "2") + R"(", "content": "第)" + std::to_string(i) + R"(句：今晚东门见。"}})");
    frames(20);
    // Taken once and used to the end of the test. The child count and the shown count must both
    // equal kChatRows, so a row pushed out has to be gone from the children and not merely hidden.
    // These are ASSERTs because front() and the indexing below need a filled list.
    const QList<ui::Node> rows = shown(InIt::liaotian);
    ASSERT_EQ(InIt::liaotian.childCount(), Interface::kChatRows);
    ASSERT_EQ(rows.size(), Interface::kChatRows);
    // Position 0 is the bottom end of the scroll, where the newest row lies, and 1 is the top end,
    // which the test moves to further down.
    EXPECT_EQ(InIt::liaotian_xin.verticalPosition(), 0.0) << "scrolled to the newest";
    EXPECT_EQ(rows.front().position().y(), 0.0) << "no gap above the oldest row";
    // Each row must start at or below the bottom edge of the one before it, so an overlap fails
    // while spacing between rows passes.
    for (int i = 1; i < rows.size(); ++i)
        ASSERT_GE(rows[i].position().y(), rows[i - 1].position().y() + rows[i - 1].size().height()) << "row " << i;
    shoot("chat_full", {InIt::liaotian_main});
    EXPECT_EQ(InIt::liaotian_xin.verticalPosition(), 0.0) << "still at the newest once painted";
    InIt::liaotian_xin.setVerticalPosition(1);
    shoot("chat_full_top", {InIt::liaotian_main});
    // The burst numbers its lines from 0 to kChatRows + 39. Keeping the newest kChatRows leaves 40
    // to kChatRows + 39, so the oldest row still there is number 40.
    EXPECT_EQ(rows.front().find("bubble/Text").text(), QStringLiteral("第40句：今晚东门见。"));
}

} // namespace

namespace {

TEST_F(Screens, CommandEntryAndEmojiPicker)
{
    enterRoom();
    InIt::cmds.click();
    InIt::popup_exit.find("InputField").setText(QStringLiteral("ask shuoshu news"));
    shoot("command", {InIt::popup, InIt::popup_exit});
    // The command entry is closed through its own button before the chat window opens, so the two
    // don't share the next pictures.
    InIt::popup.find("popup/title/close").click();
    // The test calls Sprit_ui() itself before the picker is opened; the count check below fails if
    // the picker has nothing to pick from.
    InIt::Sprit_ui();
    InIt::chat_but.click();
    frames(3);
    InIt::liaotian_exit.find("emoji").click();
    EXPECT_GT(InIt::emojis.childCount(), 0);
    shoot("emoji", {InIt::emojis_main});
    // Two picks: the input reads them as names.
    InIt::liaotian_InputField.setText(QStringLiteral("哈哈"));
    InIt::emojis.find("2").click();
    InIt::emojis.find("15").click();
    // Picks are added after the text already typed, in the order of the clicks: node 2 gives [大笑]
    // and node 15 gives [兴奋], both behind 哈哈.
    EXPECT_EQ(InIt::liaotian_InputField.text(), QStringLiteral("哈哈[大笑][兴奋]"));
    shoot("emoji_input", {InIt::emojis_main, InIt::liaotian_exit});
}

TEST_F(Screens, SettingsAndNewCharacter)
{
    enterRoom();
    InIt::mMainSet.click();
    InIt::theset.find("buts/button").setOn(true); // one switch of each state
    shoot("settings", {InIt::theset});
    // The same sheet in a landscape window: nothing overlaps there either.
    const QSize phone = shotSize;
    // The size lives in three places, the picture, the window and the scene's root, and all three
    // have to change together. The frames after them let the layout follow before anything is
    // measured.
    shotSize = QSize(1280, 720);
    window->resize(shotSize);
    root->setSize(QSizeF(shotSize));
    frames(2);
    shoot("settings-wide", {InIt::theset});
    // Measured in the landscape layout, so this has to stay ahead of the return to the phone size.
    // With y growing downwards, the volumes' top less the switches' bottom is the free space
    // between them.
    const QRectF music = jhtest::ShownRect(InIt::theset.find("volume"));
    const QRectF switches = jhtest::ShownRect(InIt::theset.find("buts"));
    EXPECT_GT(music.top() - switches.bottom(), 40) << "the volumes stand clear of the switches";
    shotSize = phone;
    window->resize(QSize(720, 1280));
    root->setSize(QSizeF(720, 1280));
    frames(2);
    InIt::theset.find("close").click();
    InIt::register_.setActive(true);
    InIt::register_text.setText(QStringLiteral("在一个月黑风高的夜晚，一个婴儿降临到这个世上。"));
    InIt::register_name.setActive(true);
    InIt::register_name.find("ran").click();
    shoot("register", {InIt::register_, InIt::register_name});
}

} // namespace

namespace {

TEST_F(Screens, ContactPanelTabs)
{
    enterRoom();
    InIt::contact.setActive(true);
    // The panel is shown directly, but the tab is switched through its toggle, so the check below
    // covers the toggle's effect on the friends list.
    InIt::contact_buts.find("friend").setOn(true);
    EXPECT_TRUE(InIt::friends.activeSelf());
    shoot("contact", {InIt::contact, InIt::friends});
}

} // namespace

namespace {

// The new-character screen at each of its steps, as the typewriter leaves it.
TEST_F(Screens, NewCharacterSteps)
{
    enterRoom();
    InIt::register_.setActive(true);
    InIt::register_text.setText(QStringLiteral("在一个月黑风高的夜晚，一个婴儿降临到这个世上。"));
    InIt::register_gender.setActive(true);
    shoot("register_gender", {InIt::register_gender});

    InIt::register_gender.setActive(false);
    InIt::register_text.setText(InIt::register_text.text() + QStringLiteral("这是一个女婴,接生的稳婆说道。"));
    // The gender is stored before Heads() is called, as in the wide-window test; for 女 the list
    // must then show twelve portraits.
    Data::Data_gender = QStringLiteral("女");
    InIt::Heads();
    InIt::register_head.setActive(true);
    const ui::Node heads = InIt::register_head.find("Viewport/Content");
    EXPECT_EQ(shown(heads).size(), 12);
    shoot("register_head", {InIt::register_head});

    // The click alone has to store the portrait's node name as the chosen head and bring up the
    // naming step; the test doesn't activate register_name itself.
    heads.find("3").click();
    EXPECT_EQ(Data::Data_head, QStringLiteral("3"));
    EXPECT_TRUE(InIt::register_name.activeSelf());
    InIt::register_name.find("input").setText(QStringLiteral("任盈盈"));
    shoot("register_name", {InIt::register_name});
    // The refused name is the accepted one plus an emoji. The outcome is recorded as a picture
    // without a check on the text, and the good name is put back afterwards.
    InIt::register_name.find("input").setText(QStringLiteral("任盈盈😀"));
    InIt::register_name.find("Button").click();
    shoot("register_name_refused", {InIt::register_name});
    InIt::register_name.find("input").setText(QStringLiteral("任盈盈"));

    InIt::register_name.setActive(false);
    InIt::register_text.setText(InIt::register_text.text() + QStringLiteral("你被命名为任盈盈。\n十六年后。。。"));
    InIt::register_into.setActive(true);
    shoot("register_into", {InIt::register_into});
    // Data's fields are global and outlive the test, so the choices are cleared for whichever test
    // runs next.
    Data::Data_gender.clear();
    Data::Data_head.clear();
}

// The same steps in a landscape window: a dialog in the middle at a readable
// width, the story on the left and each step beside it, all of it on the
// window with nothing to scroll; the phone's screen as it was afterwards.
TEST_F(Screens, NewCharacterStepsInWideWindows)
{
    enterRoom();
    Data::Data_gender = QStringLiteral("男");
    InIt::Heads();
    InIt::register_.setActive(true);
    InIt::register_text.setText(QStringLiteral("在一个月黑风高的夜晚，一个婴儿降临到这个世上。这是一个男婴,接生的稳婆说道。"));
    InIt::register_name.find("input").setText(QStringLiteral("令狐冲"));
    const QSize phone = shotSize;
    const ui::Node steps[] = {InIt::register_gender, InIt::register_head, InIt::register_name, InIt::register_into};
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        shotSize = size;
        window->resize(size);
        root->setSize(QSizeF(size));
        frames(2);
        const QRectF screen{QPointF(), QSizeF(size)};
        const QRectF dialog = jhtest::ShownRect(InIt::register_);
        EXPECT_TRUE(screen.contains(dialog)) << size.width();
        // At 1280 wide, a centred dialog of at most 1240 leaves at least 20 on each side; at 1920
        // it leaves at least 340.
        EXPECT_LE(dialog.width(), 1240) << "a readable width, not the whole window";
        EXPECT_NEAR(dialog.center().x(), size.width() / 2.0, 1);
        EXPECT_NEAR(dialog.center().y(), size.height() / 2.0, 1);
        const QRectF story = jhtest::ShownRect(InIt::register_text);
        EXPECT_EQ(story.size(), InIt::register_text.size()) << "the story whole, unscaled";
        for (const ui::Node& step : steps) {
            SCOPED_TRACE(step.name().toStdString() + " at " + std::to_string(size.width()));
            // One step is active at a time: it is shown, given two frames to be laid out,
            // measured, and hidden again at the end of the round. Left on, it would appear in the
            // next step's picture.
            step.setActive(true);
            frames(2);
            const QRectF r = jhtest::ShownRect(step);
            EXPECT_EQ(r.size(), step.size()) << "whole on the dialog";
            EXPECT_TRUE(dialog.contains(r));
            EXPECT_FALSE(r.intersects(story)) << "beside the story";
            if (step == InIt::register_head) {
                const QRectF view = jhtest::ShownRect(step.find("Viewport"));
                for (const ui::Node& head : shown(step.find("Viewport/Content"))) {
                    // The portrait's full rectangle is mapped to the scene, so one that runs past
                    // the viewport is seen to do so. Just the left and right edges are compared;
                    // rows below the visible part are allowed.
                    const QRectF h = head.item()->mapRectToScene(QRectF(QPointF(), head.size()));
                    EXPECT_TRUE(h.left() >= view.left() && h.right() <= view.right()) << "no portrait cut at the sides";
                }
            }
            // Size and step name are both part of the picture's name, so the four steps at two
            // sizes don't overwrite each other.
            shoot(qPrintable(QStringLiteral("register-wide-%1-%2").arg(size.width()).arg(step.name())), {InIt::register_, step});
            step.setActive(false);
        }
    }
    // Going back to the phone size is part of the test: the exact size and positions below show
    // that the wide layout leaves nothing behind.
    shotSize = phone;
    window->resize(phone);
    root->setSize(QSizeF(phone));
    frames(2);
    EXPECT_EQ(InIt::register_.size(), QSizeF(720, 1280));
    EXPECT_EQ(InIt::register_head.item()->position(), QPointF(40, 590)) << "the phone's layout";
    EXPECT_EQ(InIt::register_text.item()->position(), QPointF(100, 184));
    Data::Data_gender.clear();
}

// The team panel with the leader, the player and one more member.
TEST_F(Screens, TeamPanel)
{
    enterRoom();
    // The player's id is set before the list is handed over, so that the panel is built for that
    // player: here u100, a member who is second in the list.
    Data::me.Id_user = QStringLiteral("u100");
    Prompts::Team(Json::parse(R"([{"id": "u7", "name": "张三"}, {"id": "u100", "name": "令狐冲"},
                                  {"id": "u8", "name": "胡大娘"}])"));
    frames(2);
    EXPECT_TRUE(InIt::team.activeSelf());
    EXPECT_EQ(shown(InIt::team_list).size(), 3);
    shoot("team", {InIt::team});
    Data::me.Id_user = QStringLiteral("u7"); // the leader's view: hand over and remove
    Prompts::Team(Json::parse(R"([{"id": "u7", "name": "张三"}, {"id": "u100", "name": "令狐冲"}])"));
    frames(2);
    // Index 1 is u100, the other member, seen by u7, who now is the player and stands first. The
    // button to hand over the lead must be on that row.
    EXPECT_TRUE(shown(InIt::team_list).at(1).find("transfer").activeSelf());
    shoot("team_leader", {InIt::team});
    Data::me.Id_user.clear();
}

} // namespace
