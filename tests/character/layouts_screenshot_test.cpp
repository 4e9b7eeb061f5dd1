// Pictures of the game screen in a room in a wide window (1920 x 1080,
// 1440 x 900 and 1280 x 720) and a phone one (720 x 1280), each plain, with the chat window
// open and with the backpack open. Each must be a full, painted frame with
// the panel on it, unscaled in the wide window; with JH_SCREENSHOT_DIR set
// they are saved there as PNG files.
#include "world/WorldScene.h"

#include "character/Backpack.h"
#include "social/Chat.h"
#include "world/Lock.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>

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
        enterSquare(R"({"shuoshu": {"name": "说书人", "icon": "3", "sex": "男性"},
                        "hudaniang": {"name": "胡大娘", "icon": "2", "sex": "女性"},
                        "xiaoer": {"name": "店小二"}})");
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
    for (const Window& w : {Window{{1920, 1080}, "wide-1920"}, Window{{1440, 900}, "wide-1440"},
                            Window{{1280, 720}, "wide-1280"}, Window{{720, 1280}, "phone"}}) {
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
        // A short window folds the equipment slots: the sheet, items and
        // buttons whole, nothing to scroll.
        auto* frame = pack->mBackPack.get("sheet").value<QQuickItem*>();
        ASSERT_NE(frame, nullptr);
        const QRectF paper = frame->mapRectToScene(QRectF(QPointF(), frame->size()));
        EXPECT_GE(paper.top(), 0) << name.toStdString();
        EXPECT_LE(paper.bottom(), w.size.height()) << name.toStdString();
        const ui::Node list = pack->mBackPack.find("list");
        EXPECT_GE(list.size().height(), 200) << name.toStdString() << ": room for the items";
        pack->Close();
        frames(2);
    }
}

// The main column's controls side by side, none over another or cut, and
// the docked chat window on the window beside them: with the chat open and
// closed, in every window from a phone's to a desktop's.
TEST_F(Layouts, NothingOverlapsInTheRoomAndTheDockedChatFits)
{
    enterRoom();
    InIt::Sprit_ui(); // the emoji picker's cells
    // In the phone layout the slide-out buttons and the map lock sit on the map.
    struct Part { const char* path; bool onMap; };
    const Part parts[] = {
        {"Layout/rich/room_name", false}, {"Layout/rich/shop", false}, {"Layout/rich/pve", false},
        {"Layout/map_model", true}, {"Layout/cmds", true}, {"Layout/jianghu", true},
        {"Layout/desc_main", false}, {"Layout/rw", false}, {"Layout/room_buts/Viewport", false},
        {"Layout/ye", false}, {"Layout/map_main", false}, {"Layout/chat_main", false},
        {"botton/recall", false}, {"botton/family", false}, {"hp/head/name", false}};
    const char* const chatParts[] = {"frame", "liaotian_buts", "liaotian_xin", "liaotian_exit/liaotian_InputField",
                                     "liaotian_exit/emoji", "liaotian_exit/liaotian_que", "liaotian_Dropdown"};
    auto sceneRect = [](const ui::Node& n) {
        return n.item()->mapRectToScene(QRectF(QPointF(), n.size()));
    };
    for (const QSize size : {QSize(1280, 720), QSize(1440, 900), QSize(1920, 1080), QSize(720, 1280)}) {
        resize(size);
        const bool wide = size.width() > size.height();
        for (const bool chatOpen : {false, true}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height())
                         + (chatOpen ? " with the chat" : ""));
            if (chatOpen)
                InIt::chat_but.click();
            frames(2);
            const QRectF screen{QPointF(), QSizeF(size)};
            const QRectF chat = sceneRect(InIt::liaotian_main.find("frame"));
            if (chatOpen && wide) {
                EXPECT_TRUE(screen.contains(chat)) << "the docked chat window is on the window";
                EXPECT_LE(chat.width(), 720) << "and no wider than a phone's";
                EXPECT_GE(size.width() - chat.width() - 150, size.width() < 1440 ? 690 : 720)
                    << "the main column keeps at least a phone's width";
            }
            QList<std::pair<const char*, QRectF>> shown;
            for (const Part& p : parts) {
                const ui::Node n = InIt::mudmain.find(QString::fromLatin1(p.path));
                ASSERT_TRUE(n) << p.path;
                if (!n.item()->isVisible() || n.item()->opacity() == 0 || n.size().isEmpty())
                    continue;
                if (!wide && p.onMap)
                    continue;
                const QRectF r = sceneRect(n);
                EXPECT_TRUE(screen.contains(r)) << p.path << " is on the window";
                if (chatOpen && wide)
                    EXPECT_FALSE(r.intersects(chat)) << p.path << " is clear of the docked chat";
                for (const auto& [other, o] : shown)
                    EXPECT_FALSE(r.intersects(o)) << p.path << " over " << other;
                shown.append({p.path, r});
            }
            const ui::Node name = InIt::mudmain.find("Layout/rich/room_name");
            EXPECT_FALSE(name.get("truncated").toBool()) << "the room's name is whole";
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(name.item());
            ASSERT_NE(spoken, nullptr);
            EXPECT_TRUE(spoken->text(QAccessible::Name).contains(QStringLiteral("扬州-中央广场")))
                << "a screen reader hears it whole";
            // A slide-out group, opened as its button leaves it, stands on the
            // window beside its buttons.
            if (wide && !chatOpen) {
                const ui::Node owner = InIt::mudmain.find("Layout/cmds");
                const ui::Node group = InIt::mudmain.find("Layout/cmds_group");
                group.setActive(true);
                group.setSize(QSizeF(Lock::kOpenWidth, group.size().height()));
                frames(2);
                const QRectF g = sceneRect(group);
                EXPECT_TRUE(screen.contains(g)) << "the slide-out group is on the window";
                EXPECT_FALSE(g.intersects(sceneRect(owner))) << "beside its button";
                if (size == QSize(1280, 720))
                    shoot("wide-1280-commands", {group});
                EXPECT_FALSE(g.intersects(sceneRect(InIt::mudmain.find("Layout/jianghu"))));
                group.setActive(false);
            }
            // The room list shows its rows whole: at least one, never a cut one.
            const ui::Node list = InIt::mudmain.find("Layout/rw");
            EXPECT_GE(list.size().height(), 76) << "a row of the room list shows";
            if (chatOpen) {
                QList<std::pair<const char*, QRectF>> seen;
                for (const char* path : chatParts) {
                    const ui::Node n = InIt::liaotian_main.find(QString::fromLatin1(path));
                    ASSERT_TRUE(n) << path;
                    const QRectF r = sceneRect(n);
                    EXPECT_TRUE(screen.contains(r)) << path << " is on the window";
                    if (std::string_view(path) == "frame")
                        continue;
                    EXPECT_TRUE(chat.contains(r)) << path << " is inside the chat window";
                    EXPECT_GE(r.width(), std::string_view(path).ends_with("InputField") ? 200 : 60) << path;
                    for (const auto& [other, o] : seen)
                        EXPECT_FALSE(r.intersects(o)) << path << " over " << other;
                    seen.append({path, r});
                }
                // The emoji picker over the input, on the window.
                InIt::liaotian_main.find("liaotian_exit/emoji").click();
                frames(2);
                ASSERT_TRUE(InIt::emojis_main.activeSelf());
                const QRectF picker = sceneRect(InIt::emojis_main);
                EXPECT_TRUE(screen.contains(picker)) << "the emoji picker is on the window";
                EXPECT_LE(picker.bottom(), sceneRect(InIt::liaotian_main.find("liaotian_exit/liaotian_InputField")).top())
                    << "above the input";
                if (size == QSize(1280, 720))
                    shoot("wide-1280-emoji", {InIt::emojis_main});
                InIt::emojis_main.find("close").click();
                frames(2);
                // Every channel tab whole and inside the chat window.
                for (const ui::Node& tab : InIt::liaotian_main.find("liaotian_buts").children())
                    EXPECT_TRUE(chat.contains(sceneRect(tab))) << tab.name().toStdString();
                // A bubble leaves its text most of a narrow line.
                message(R"({"chat": {"ch": "chat", "time": 1766400300, "pd_name": "闲聊", "name": "张三", "uid": "u7",
                    "sex": "男性", "icon": "3", "content": "今晚城东有一场比武大会，各路英雄都会到场，不见不散。"}})", 2);
                const QList<ui::Node> rows = InIt::liaotian.children();
                ASSERT_FALSE(rows.isEmpty());
                const ui::Node line = rows.last();
                const qreal w = line.size().width();
                EXPECT_DOUBLE_EQ(line.find("bubble").size().width(),
                                 w - (w < Chat::kNarrowLine ? Chat::kNarrowMargin : Chat::kMargin));
                InIt::liaotian_main.find("close").click();
                frames(2);
            }
        }
    }
}

// A room's name too long for its row is cut with "…", and shows whole under
// the pointer and to a screen reader.
TEST_F(Layouts, ALongRoomNameShowsWholeUnderThePointer)
{
    enterRoom();
    resize({1280, 720});
    const QString whole = QStringLiteral("扬州城外十里坡-通往洛阳与开封的官道旁一座破旧的山神庙");
    message(R"({"room": {"name": "扬州城外十里坡-通往洛阳与开封的官道旁一座破旧的山神庙", "desc": "荒草丛生。"}})", 3);
    const ui::Node name = InIt::mudmain.find("Layout/rich/room_name");
    ASSERT_TRUE(name.get("truncated").toBool()) << "too long for the row";
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(name.item());
    ASSERT_NE(spoken, nullptr);
    EXPECT_TRUE(spoken->text(QAccessible::Name).contains(whole));
    // The tip is the title's one child that shows its text.
    auto tip = [&]() -> QQuickItem* {
        for (QQuickItem* c : name.item()->childItems())
            if (c->metaObject()->indexOfProperty("radius") >= 0)
                return c;
        return nullptr;
    };
    ASSERT_NE(tip(), nullptr);
    EXPECT_FALSE(tip()->isVisible());
    const QPointF at = name.item()->mapToScene(QPointF(20, name.size().height() / 2));
    QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    frames(2);
    ASSERT_TRUE(tip()->isVisible()) << "the whole name under the pointer";
    const QRectF r = tip()->mapRectToScene(QRectF(QPointF(), tip()->size()));
    EXPECT_TRUE(QRectF(QPointF(), QSizeF(window->size())).contains(r)) << "on the window";
    const QPointF away(5, 5);
    QMouseEvent leave(QEvent::MouseMove, away, window->mapToGlobal(away), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &leave);
    frames(2);
    EXPECT_FALSE(tip()->isVisible());
}

// The output window shows its newest line after the window turns from wide
// to phone and back, its lines re-wrapped to the new width; a player who
// scrolled back to read is left where they are.
TEST_F(Layouts, TheOutputWindowKeepsItsNewestLineInSightThroughResizes)
{
    enterRoom();
    resize({1280, 720});
    for (int i = 0; i < 24; ++i)
        Main::Writ(QStringLiteral("第%1行：这里明显的出口有：north、south、east、west、northeast，还有一条小路。").arg(i));
    frames(2);
    const ui::Node view = InIt::xin_main.find("Viewport");
    auto newestInSight = [&] {
        frames(2);
        const ui::Node newest = InIt::xin.lastChild();
        const QRectF line = newest.item()->mapRectToItem(view.item(), QRectF(QPointF(), newest.size()));
        return line.bottom() <= view.size().height() + 1 && line.bottom() > 0;
    };
    ASSERT_TRUE(newestInSight());
    for (const QSize size : {QSize(720, 1280), QSize(1920, 1080), QSize(1280, 720)}) {
        resize(size);
        EXPECT_TRUE(newestInSight()) << size.width() << "x" << size.height();
        EXPECT_DOUBLE_EQ(InIt::xin_main.verticalPosition(), 0.0) << size.width() << "x" << size.height();
    }
    // Scrolled back: a resize does not pull the view to the end.
    InIt::xin_main.setVerticalPosition(1.0);
    resize({720, 1280});
    EXPECT_GT(InIt::xin_main.verticalPosition(), 0.5);
}

} // namespace
