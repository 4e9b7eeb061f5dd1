// The game scene holds every node the code looks up: each registry name at
// its path, and each template with the children its users fill in, in the
// phone layout and in the wide one alike.
#include "common/SharedScene.h"
#include "common/TestSupport.h"
#include "core/InIt.h"
#include "ui/Node.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Holds the scene tree against three tables: InIt's registry, kFixed and kTemplates. A row of the
// last two is resolved in two steps, from registry name to path in registryNode(), then down the
// row's own path in at(); the tests then look its children up in the node itself or in a clone of
// it. The parameterized tests work on the fixture's static root after a resize, so whatever they
// clone into it has to be destroyed again. Two further tests take the plain fixture: one loads a
// scene of its own to try many window sizes, the other clones a notice and waits for it to vanish.
struct SceneFixture : jhtest::SharedScene {
    static ui::Node scene() { return ui::Node(root); }
};

// The same checks with the scene in a portrait (phone) and a landscape (wide) window.
struct Layouts : SceneFixture, ::testing::WithParamInterface<QSize> {
    // Runs before each test body, so every lookup below already sees the layout that belongs to
    // GetParam().
    void SetUp() override { resize(GetParam()); }
};

// A node path under a registry name, and the children it must have.
struct Children {
    // Compared whole and case-sensitively with the registry's entries; a name that is not there
    // fails the test in registryNode().
    const char* node; // registry name
    // Must not be null, because at() reads its first character. It is converted as Latin-1, so a
    // path with Chinese names fits only in children, which is converted as UTF-8.
    const char* path; // under it ("" = the node itself)
    // An initializer_list only refers to its array. Here that array lives as long as the
    // namespace-scope tables do; a copy taken from a local Children would outlast its array and
    // dangle.
    std::initializer_list<const char*> children;
};

// Children quoted for fixed nodes (panels, bars, inputs).
const Children kFixed[] = {
    {"mudmain", "", {"botton/recall", "botton/family", "botton/npc", "Layout/rich/shop", "Layout/rich/pve",
                     "Layout/ye/ye/xin/cmds", "Layout/rich/room_name", "Layout/room_buts/Viewport/mRoomButs",
                     "Layout/rw/none"}},
    {"mudmain", "botton/npc", {"Viewport/Content", "Viewport/but", "none"}},
    {"mMainSheJiao", "", {"a"}},
    {"mMainBanghui", "", {"a"}},
    {"map_main", "", {"Viewport/Content", "Viewport/but", "Viewport/xian"}},
    {"map_model", "", {"text", "Image"}},
    {"popup", "", {"popup/title/close"}},
    {"popup_exit", "", {"InputField", "InputField/Placeholder", "que"}},
    {"popup_shop", "", {"InputField", "zs", "fs", "min"}},
    {"popup2", "", {"popup_2/close"}},
    {"task", "", {"close"}},
    {"contact", "", {"close"}},
    {"contact_buts", "", {"team", "mail", "friend", "mail/a", "friend/a"}},
    {"team", "", {"count", "create", "shenqing"}},
    {"mail", "", {"remove", "read"}},
    {"mail_buts", "", {"notice", "system", "notice/a", "system/a"}},
    {"friends_exit", "", {"InputField", "que", "emoji"}},
    {"friends_buts", "", {"empty", "request", "request/a"}},
    {"mail", "xin", {"background", "background/Content", "Viewport", "list", "receive"}},
    {"friends", "list/Viewport", {"item_buts"}},
    {"pve", "", {"close", "top_but"}},
    {"pve_top", "", {"buts/zhanli", "buts/exp", "me/top/value"}},
    {"pve_me", "", {"refresh", "num/refresh", "num/refresh/value", "num/value", "top/value", "name/value",
                    "head/head", "yuanbao/value", "yuanbao/receive"}},
    {"cmds_to", "", {"popup/close"}},
    {"cmd_input", "", {"text", "Input", "que", "close"}},
    {"ye2", "", {"ye2/close"}},
    {"theset", "", {"buts/back", "buts/button", "buts/effect", "buts/speak", "volume", "volume_but", "qq", "fight", "exchange", "exit", "close",
                    "phone", "pay"}},
    {"fight", "", {"liaotian"}},
    {"fight_taopao", "", {"Text"}},
    {"player", "", {"player/close", "player/qi/Slider/value", "player/neili/Slider/value"}},
    {"register_gender", "", {"men", "women"}},
    {"register_head", "", {"Viewport/Content"}},
    {"register_name", "", {"input", "ran", "Button", "tip"}},
    {"liaotian_main", "", {"close"}},
    {"liaotian_buts", "", {"all", "sys", "chat"}},
    {"liaotian_io", "", {"count"}},
    {"liaotian_Dropdown", "", {"Label"}},
    {"emojis_main", "", {"close"}},
    // Later panels on the canvas.
    {"mCanvas", "backpack", {"close", "arm/but1/0", "arm/but2/1", "arm/but1/2", "arm/but2/3", "arm/but1/4",
                             "arm/but2/5", "arm/but1/6", "arm/but2/7", "arm/but1/8", "buts/all", "buts/baoshi",
                             "buts/danyao", "buts/arm", "buts/book", "buts/other", "list/Viewport/Content", "text",
                             "items/mystore", "items/sellall", "items/sort"}},
    {"mCanvas", "store", {"close", "buts/all", "buts/baoshi", "buts/danyao", "buts/arm", "buts/book", "buts/other",
                          "list/Viewport/Content", "text"}},
    {"mudmain", "shop", {"list/Viewport/Content", "title/close", "title/title", "none", "buts/all", "money"}},
    {"mudmain", "buy", {"text", "Input/InputField", "title/close", "title/title", "Input/Send", "Input/but/jia10",
                        "Input/but/min", "Input/but/max", "Input/but/jian10"}},
    {"mCanvas", "figure", {"close", "buts/skills", "buts/score", "buts/strengthen", "buts/meridians",
                           "score/View/Viewport/Content/name/value", "score/View/Viewport/Content/club_dp/value",
                           "score/View/Viewport/Content/qi/Slider", "score/View/Viewport/Content/neili/Slider",
                           "score/View/Viewport/Content/title/but", "score/titles/close",
                           "score/titles/list/Viewport/Content", "skills/buts/jiben", "skills/list/Viewport/Content",
                           "skills/enable/close", "skills/enable/cancel", "skills/enable/list/Viewport/Content",
                           "strengthen/xin/Viewport/Content", "meridians",
                           "score/View/Viewport/Content/qi/Slider/value", "score/View/Viewport/Content/neili/Slider/value",
                           "skills/buts/all", "skills/list/Viewport/item", "skills/enable/list/Viewport/item",
                           "meridians/points/带脉", "meridians/points/冲脉", "meridians/points/任脉", "meridians/class/带脉",
                           "meridians/obtain/Viewport/Content", "meridians/all_obtain/Viewport/Content",
                           "meridians/data_item", "meridians/prop", "meridians/prop_item", "meridians/prop_title",
                           "meridians/prop_obtain", "meridians/buts/1", "meridians/buts/10", "meridians/buts/100",
                           "meridians/log/Viewport/Content", "meridians/log_text",
                           "strengthen/people/兵器/item/text", "strengthen/people/头部/item/text", "strengthen/people/颈部/item/text", "strengthen/people/首饰/item/text", "strengthen/people/披风/item/text", "strengthen/people/身体/item/text", "strengthen/people/腕部/item/text", "strengthen/people/腰部/item/text", "strengthen/people/脚部/item/text"}},
    {"mCanvas", "banghui", {"close", "join", "party_top/Viewport/Content", "banghui/list/Viewport/Content",
                            "banghui/data/name/value", "banghui/data/level/value", "banghui/data/uselv/value",
                            "banghui/data/num/value", "banghui/data/time/value", "banghui/data/notice/Viewport/Content",
                            "banghui/data/notice/text", "banghui/data/notice/editor", "banghui/data/notice/yes",
                            "banghui/data/notice/cancel", "banghui/buts/diss", "banghui/buts/apply",
                            "banghui/buts/apply/k", "banghui/buts/upgrade", "banghui/buts/exit"}},
    {"mCanvas", "shenqing", {"close", "list/Viewport/Content", "agree", "refused"}},
    {"mCanvas", "HuoDong", {"close", "list/Viewport/Content"}},
    {"mCanvas", "fuben", {"close", "list/Viewport/Content", "info/desc", "info/get", "info/count", "info/enter"}},
    {"mCanvas", "Write1", {"Text"}},
    {"mudmain", "hp", {"qi/Text", "neili/Text", "head/head", "head/name", "head/title", "lan"}},
    {"mudmain", "Layout", {"cmds", "jianghu", "cmds_group/look", "cmds_group/score", "cmds_group/who",
                           "jianghu_group/quest", "jianghu_group/skills", "jianghu_group/help"}},
    {"mCanvas", "master", {"close", "title", "types", "type", "list/Viewport/Content", "list/Viewport/item"}},
    {"mCanvas", "learn", {"close", "title", "data/max_lvl", "data/ob_desc", "data/lvl", "data/desc", "buts/learn1",
                          "buts/learn10", "buts/learn100", "xin/Viewport/Content"}},
    {"mCanvas", "click_effect", {"effect"}},
    {"mCanvas", "phone", {"close", "status", "phone", "code1/input", "code1/get/Text", "code2/input",
                          "code2/get/Text", "send"}},
    {"mCanvas", "pay", {"close", "input", "amounts/6", "amounts/648", "AliPay", "Wxpay"}},
};

// Children of the one root item inside each template.
const Children kTemplates[] = {
    {"rw_but", "", {"head", "Text"}},
    {"rw_but1", "", {"Text"}},
    {"mudmain", "Layout/room_buts/Viewport/mRoomBut", {"name"}},
    {"mudmain", "botton/npc/Viewport/but", {"name", "place"}},
    {"map_main", "Viewport/but", {"Text", "Image"}},
    {"popup_but", "", {"Text"}},
    {"popup2_item", "", {"text", "but", "but/Text"}},
    {"task_item", "", {"text", "title", "title/Button"}},
    {"team_item", "", {"name", "level", "transfer", "exit", "exit/Text"}},
    {"mail_item", "", {"Background/name", "Background/time", "Background/a", "Background/b"}},
    {"mail_xin_item", "", {"Text"}},
    {"friends_item", "", {"head", "name", "title", "a"}},
    {"friends", "list/Viewport/item_buts", {"remove", "chat"}},
    {"friend_message_t1", "", {"head/head", "ye/name", "bubble/Text"}},
    {"friend_message_t2", "", {"head/head", "ye/name", "bubble/Text"}},
    {"pve_item", "", {"zhanli", "head", "head/head", "party", "name", "top", "challenge"}},
    {"top_item", "", {"zhanli", "head", "head/head", "name", "title", "top"}},
    {"cmds_to_but", "", {"Text"}},
    {"player_but", "", {"Text"}},
    {"fight_a", "", {"name/name", "head/head", "head/target", "qi", "qi/value", "qi/Text", "neili", "neili/value", "text"}},
    {"fight_b", "", {"name/name", "head/head", "head/target", "qi", "qi/value", "qi/Text", "neili", "neili/value"}},
    {"fight_item", "", {"Text", "count", "cd"}},
    {"fight_qiyao_item", "", {"Text", "count", "cd"}},
    {"fight_neiyao_item", "", {"Text", "count", "cd"}},
    {"fight_text1", "", {"head", "Text", "But_Type"}},
    {"fight_text2", "", {"head", "Text", "But_Type"}},
    {"fight_end", "", {"Text", "But_Type"}},
    {"mCanvas", "click_effect/effect", {}},
    {"liaotian_text", "", {"bubble/Text", "ye/pd", "ye/name", "ye/title", "head/head"}},
    {"liaotian_text1", "", {"bubble/Text", "ye/pd", "ye/name", "ye/title", "head/head"}},
    {"textrise", "", {"textrise"}},
    {"mCanvas", "backpack/list/Viewport/item", {"Text", "suo", "jianding", "kuang"}},
    {"mCanvas", "store/list/Viewport/item", {"name", "suo", "jianding", "kuang"}},
    {"mudmain", "shop/list/Viewport/item", {"name", "value", "long", "unit"}},
    {"mCanvas", "figure/score/titles/list/Viewport/item", {"k/name", "k/wear", "k/wear/Text", "msg"}},
    {"mCanvas", "figure/skills/list/Viewport/item", {"name", "desc", "level", "enable"}},
    {"mCanvas", "figure/skills/enable/list/Viewport/item", {"f/name", "f/value", "f/unit", "Button", "Button/Text"}},
    {"mCanvas", "master/list/Viewport/item", {"name", "desc", "lvl"}},
    {"mCanvas", "master/type", {"Label"}},
    {"mCanvas", "figure/meridians/data_item", {"Text"}},
    {"mCanvas", "figure/meridians/prop_item", {"Label"}},
    {"mCanvas", "banghui/banghui/list/Viewport/item",
     {"k/name", "k/level", "k/online", "k/sc/value", "buts/look", "buts/out", "buts/appoint"}},
    {"mCanvas", "banghui/party_top/Viewport/item", {"name/name", "bangzhu", "level", "num", "join"}},
    {"mCanvas", "shenqing/list/Viewport/item", {"name/name", "agree", "refused"}},
    {"mCanvas", "HuoDong/list/Viewport/item", {"msg", "k/name", "k/time", "but"}},
    {"mCanvas", "HuoDong/list/Viewport/Button", {"Text"}},
    {"mCanvas", "fuben/list/Viewport/item", {"name"}},
    {"mCanvas", "Write1/Text", {"Text"}},
};

// Scans the registry table for the name and looks its path up from the fixture's root, so the
// result depends on the table and this scene, not on the node members of InIt. A known name whose
// path is missing gives an invalid node without a failure of its own; the callers check for that.
ui::Node registryNode(const char* name)
{
    for (const auto& entry : InIt::RegistryTable())
        if (qstrcmp(entry.name, name) == 0)
            return SceneFixture::scene().find(QString::fromLatin1(entry.path));
    // Only records the failure and goes on: the fatal macros return without a value, so they do
    // not compile in a function that returns a node.
    ADD_FAILURE() << "not a registry name: " << name;
    // The empty node makes a caller's ASSERT on valid() stop its test, after the message above has
    // named the cause.
    return {};
}

// Turns a table row into its node. For {"mudmain", "botton/npc"} it takes the registry's mudmain
// and searches "botton/npc" below it; for {"popup", ""} it returns the registry's popup unchanged.
ui::Node at(const Children& c)
{
    ui::Node node = registryNode(c.node);
    // An empty path is recognized by its terminating zero as first character, so find() is never
    // asked for an empty path.
    return *c.path ? node.find(QString::fromLatin1(c.path)) : node;
}

} // namespace

// Paths are resolved from the scene's root, and the check is non-fatal, so one run names every
// entry that is missing in this layout instead of the first one only.
TEST_P(Layouts, EveryRegistryNameResolvesAtItsPath)
{
    for (const auto& entry : InIt::RegistryTable())
        EXPECT_TRUE(scene().find(QString::fromLatin1(entry.path)).valid())
            << entry.name << " at \"" << entry.path << "\"";
}

// Derives from a registry path what kind of node it should be and compares that with
// ui::isTemplate(). For a path ending in "Viewport/x_item", last is "x_item" and parent is
// "Viewport", so the node must be a template; for one ending in "Viewport/Content" it must not be.
TEST_P(Layouts, NamesOfTheListConventionAreTemplatesOrHolders)
{
    for (const auto& entry : InIt::RegistryTable()) {
        const QString path = QString::fromLatin1(entry.path);
        const QString last = path.section(QLatin1Char('/'), -1);
        // Second segment from the end. A path of a single segment has none, so parent is empty and
        // the template rule below does not apply.
        const QString parent = path.section(QLatin1Char('/'), -2, -2);
        ui::Node node = scene().find(path);
        // A missing node is already reported by EveryRegistryNameResolvesAtItsPath; asking whether
        // it is a template would only add a misleading second failure.
        if (!node)
            continue;
        // The suffix includes the underscore, so a name that is just "item" or "but" does not
        // count here; such templates are covered by kTemplates.
        const bool templateName = last.endsWith(QLatin1String("_item")) || last.endsWith(QLatin1String("_but"))
            || last.endsWith(QLatin1String("_text")) || last.endsWith(QLatin1String("_emoji"));
        // Both conditions are needed: a node with such a suffix outside a Viewport may be an
        // ordinary node, and nothing is claimed about it.
        if (parent == QLatin1String("Viewport") && templateName)
            EXPECT_TRUE(ui::isTemplate(node)) << entry.name << " should be a template";
        // Applies under any parent, since rows are cloned into a Content node and it has to exist
        // as a real item.
        if (last == QLatin1String("Content"))
            EXPECT_FALSE(ui::isTemplate(node)) << entry.name << " is a list, not a template";
    }
}

// Looks the children up in the live nodes, without cloning, so it suits nodes that exist once in
// the scene.
TEST_P(Layouts, FixedNodesHaveTheirChildren)
{
    for (const auto& c : kFixed) {
        ui::Node node = at(c);
        // Fatal, and it ends the whole test, so later rows go unchecked in this layout. Without it
        // a missing node would also be reported once for each of its children.
        ASSERT_TRUE(node.valid()) << c.node << "/" << c.path;
        // Children are tried one by one without stopping, so a single run lists everything a node
        // lacks. The conversion is UTF-8 because of names such as "meridians/points/带脉"; as
        // Latin-1 each byte would become a character of its own and nothing would match.
        for (const char* child : c.children)
            EXPECT_TRUE(node.find(QString::fromUtf8(child)).valid()) << c.node << "/" << c.path << " lacks " << child;
    }
}

// Checks the children in a fresh clone rather than in the template, because the clone is what the
// users of a template fill in.
TEST_P(Layouts, TemplatesCloneWithTheirChildren)
{
    // All clones get the same parent, whatever list their template belongs to, so the test depends
    // on no list being present.
    ui::Node holder = registryNode("mCanvas");
    for (const auto& c : kTemplates) {
        ui::Node templ = at(c);
        ASSERT_TRUE(templ.valid()) << c.node << "/" << c.path;
        // Checked before cloning, so that an ordinary node standing at the path is reported as
        // such and not as a failed clone or a missing child.
        ASSERT_TRUE(ui::isTemplate(templ)) << c.node << "/" << c.path << " is not a template";
        ui::Node row = ui::clone(templ, holder);
        ASSERT_TRUE(row.valid()) << c.node << " does not clone";
        // An empty list, as for "click_effect/effect", makes this loop do nothing; the row then
        // only proves that the template exists and clones.
        for (const char* child : c.children)
            EXPECT_TRUE(row.find(QString::fromUtf8(child)).valid()) << c.node << "/" << c.path << " lacks " << child;
        // Each row goes before the next is cloned, otherwise the canvas would gather one item per
        // table row and later tests on this root would find them there.
        row.destroy();
    }
}

// Reads the state the scene has at this moment, so a test that shows a panel in the same scene
// must hide it again before it ends.
TEST_P(Layouts, PanelsStartHiddenAndTheMainScreenShows)
{
    EXPECT_TRUE(registryNode("mudmain").activeSelf());
    // These are registry names. The second loop's panels are found by path below mCanvas instead,
    // as in the kFixed rows for them.
    for (const char* panel : {"popup", "popup2", "task", "contact", "pve", "cmds_to", "cmd_input", "ye2", "reconnect",
                              "theset", "fight", "player", "register_", "liaotian_main", "emojis_main"})
        EXPECT_FALSE(registryNode(panel).activeSelf()) << panel;
    for (const char* panel : {"backpack", "store", "figure", "banghui", "shenqing", "master", "learn", "fuben", "HuoDong"})
        EXPECT_FALSE(registryNode("mCanvas").find(QString::fromLatin1(panel)).activeSelf()) << panel;
}

// The lambda names each run after its shape: 720 < 1280 gives "Phone", 1920 < 1080 is false and
// gives "Wide". GoogleTest needs unique names within a suite, so a second portrait or landscape
// size would need a name of its own.
INSTANTIATE_TEST_SUITE_P(Game, Layouts, ::testing::Values(QSize(720, 1280), QSize(1920, 1080)),
                         [](const auto& info) { return info.param.width() < info.param.height() ? "Phone" : "Wide"; });

// In portrait the canvas keeps 720x1280 units and is scaled by the smaller of the two ratios; in
// landscape it follows the window down to 1280x720 units and is scaled only below that.
TEST_F(SceneFixture, APortraitWindowKeepsThePhoneShapeAndALandscapeOneIsNotScaled)
{
    QQuickWindow* w = nullptr;
    // Loads a scene of its own, so the many sizes tried here leave the fixture's root as it was.
    QQuickItem* r = jhtest::loadScene(QStringLiteral("Main"), &w);
    ASSERT_NE(r, nullptr);
    // Takes the window over before the next ASSERT, which returns from the test early; the window
    // is then still deleted.
    std::unique_ptr<QQuickWindow> owner(w);
    ui::Node canvas = ui::Node(r).find(QStringLiteral("Canvas"));
    ASSERT_TRUE(canvas.valid());
    // 1080/720 is 1.5 and 1440/1280 is 1.125; the smaller ratio wins, so the canvas shows 810
    // pixels wide and 270 stay free beside it. No events are processed before the checks, so size
    // and scale must follow the root's size at once.
    r->setSize(QSizeF(1080, 1440)); // a taller portrait window: the phone screen, centred
    EXPECT_DOUBLE_EQ(canvas.size().width(), 720);
    EXPECT_DOUBLE_EQ(canvas.size().height(), 1280);
    EXPECT_DOUBLE_EQ(canvas.scale(), 1.125);
    r->setSize(QSizeF(360, 640));
    EXPECT_DOUBLE_EQ(canvas.scale(), 0.5);
    // canvas is the expected size in the canvas's own units, before scaling; times scale it gives
    // the window's size in each row.
    struct Wide { QSizeF window; QSizeF canvas; double scale; };
    // The first three windows get a canvas of their own size at scale 1. The last is under the
    // minimum, so the canvas stays at 1280x720 and is shown at 640/1280 = 0.5.
    for (const Wide& c : {Wide{{1920, 1080}, {1920, 1080}, 1.0}, Wide{{1280, 720}, {1280, 720}, 1.0},
                          Wide{{2560, 1440}, {2560, 1440}, 1.0}, Wide{{640, 360}, {1280, 720}, 0.5}}) {
        r->setSize(c.window);
        EXPECT_EQ(canvas.size(), c.canvas) << c.window.width() << "x" << c.window.height();
        EXPECT_DOUBLE_EQ(canvas.scale(), c.scale) << c.window.width() << "x" << c.window.height();
    }
    // The root item goes while its window still exists; owner deletes the window afterwards, when
    // the scope ends.
    delete r;
}

// The notice has to remove itself: nothing here destroys the clone, the test only turns the event
// loop and watches.
TEST_F(SceneFixture, RisingNoticeFloatsUpFadesAndRemovesItself)
{
    ui::Node notice = ui::clone(registryNode("textrise"), registryNode("mCanvas"));
    ASSERT_TRUE(notice.valid());
    ASSERT_TRUE(notice.find(QStringLiteral("textrise")).valid());
    const qreal startY = notice.position().y();
    // QPointer becomes null when the item is deleted. A plain pointer would dangle, and the loop
    // could not tell that the notice has gone.
    QPointer<QQuickItem> item = notice.item();
    // Keeps the last height seen, since the item cannot be asked any more once it is gone.
    // Starting at startY makes a notice that never moved fail the last check.
    qreal lastY = startY;
    QElapsedTimer clock;
    clock.start();
    // Ends when the notice is gone, or after 5 s, so that one which never leaves fails the test
    // instead of hanging it.
    while (item && clock.elapsed() < 5000) {
        // Read before any events run, because they may delete the item within this round.
        lastY = item->y();
        // Carries out pending deleteLater() calls explicitly; Qt's processEvents() leaves them
        // waiting when no event loop is running around it, as in a test body.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        jhtest::processEvents(20);
    }
    EXPECT_TRUE(item.isNull()) << "the notice is still there after 5 s";
    // y grows downwards in Qt Quick, so rising means a smaller y.
    EXPECT_LT(lastY, startY) << "the notice did not rise";
}
