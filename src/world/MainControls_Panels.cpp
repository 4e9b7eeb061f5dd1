// The fixed buttons of the contact, challenge, team and new-character panels.
#include "world/MainControls.h"

#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"
#include "social/Friend.h"
#include "social/Mail.h"
#include "world/NameRules.h"

#include <QRandomGenerator>
#include <QStringList>

namespace {

void clearFriend()
{
    // The three contact tabs run this first, so a friend chat does not stay open behind another
    // tab.
    if (InIt::Script_Friend)
        InIt::Script_Friend->Clear_Chat();
}

// The power-ranking toggle's one-shot flag: 1 when the program switched it on.
ui::Node zhanliFlag() { return InIt::pve_top.find(QStringLiteral("buts/zhanli/But_Type")); }

const QStringList& surnames()
{
    // Entries are split at single spaces, so a surname may have two characters, as 长孙 does. A
    // doubled space would add an empty surname to the draw.
    static const QStringList list = QStringLiteral(
        "赵 钱 孙 李 周 吴 郑 王 陈 何 朱 冯 伍 云 苏 孔 曹 方 江 高 虞 钟 梅 牧 林 池 姬 景 温 文 东 段 伯 长孙 慕容 欧阳 古 巴 金 苟")
        .split(QLatin1Char(' '));
    return list;
}

// Repeats weigh the draw.
const QStringList& givenNames()
{
    // The literals join into one string before the split. The space that ends a line matters:
    // without it 炯 and 照 would become a single entry.
    static const QStringList list = QStringLiteral(
        "融 屈 白 甫 居 易 禹 锡 商 隐 贺 龄 九 涣 勃 甫 松 弃 疾 修 仲 淹 益 政 居 煜 婆 君 花 羲 坡 襄 宗 元 柳 葛 亮 遂 炯 "
        "照 巩 辙 轼 遂 佗 邈 道 子 季 冶 玄 机 淑 婉 韫 姬 照 昭 晖 芬 淄 栖 淑 真 晖 涛 祀 娲 英 妃 湘 女 织 嫄 虎 坚 裕 隆 "
        "义 渊 衍 亨 豫 瑭 煜 胤 贤 载 祁 炆 棣 四 成 缔 雄")
        .split(QLatin1Char(' '));
    return list;
}

} // namespace

QString MainControls::RandomName(const std::function<int(int)>& pick)
{
    const auto draw = [&pick](int n) {
        // A pick passed in must stay within 0..n-1, because its result is used directly as a list
        // index.
        return pick ? pick(n) : int(QRandomGenerator::global()->bounded(n));
    };
    QString name = surnames().at(draw(int(surnames().size())));
    name += givenNames().at(draw(int(givenNames().size())));
    // The draw gives 0 to 9, and 4 to 9 add a second given name, so six names in ten have one.
    // With a pick that returns 0 throughout, the result is 赵融: first surname, first given name,
    // and 0 is below 4.
    if (draw(10) >= 4)
        name += givenNames().at(draw(int(givenNames().size())));
    return name;
}

void MainControls::wireContact()
{
    const ui::Node tabs = InIt::contact_buts;
    tabs.find(QStringLiteral("team")).setToggleOn([] {
        clearFriend();
        InIt::mail.setActive(false);
        InIt::friends.setActive(false);
        InIt::team.setActive(true);
        Main::Send(QStringLiteral("team"));
    });
    tabs.find(QStringLiteral("mail")).setToggleOn([] {
        clearFriend();
        InIt::mail.setActive(true);
        InIt::team.setActive(false);
        InIt::friends.setActive(false);
        if (InIt::Script_Mail)
            InIt::Script_Mail->Show_Notice();
        InIt::mail_buts.find(QStringLiteral("notice")).setOn(true);
        InIt::contact_buts.find(QStringLiteral("mail/a")).setActive(false);
    });
    tabs.find(QStringLiteral("friend")).setToggleOn([] {
        clearFriend();
        InIt::mail.setActive(false);
        InIt::friends.setActive(true);
        // These friends_ nodes are switched on separately from the panel, so they are hidden here
        // to keep what an earlier visit left showing from coming back with the list.
        for (ui::Node n : {InIt::team, InIt::friends_exit, InIt::friends_text, InIt::friends_remove,
                           InIt::friends_message_main})
            n.setActive(false);
        InIt::contact_buts.find(QStringLiteral("friend/a")).setActive(false);
    });
}

void MainControls::wirePveAndTeam()
{
    InIt::pve.find(QStringLiteral("top_but")).setClick([] {
        // While the challenge view is hidden, the button asks for the list again; only with that
        // view showing does it ask for the ranking.
        if (!InIt::pve_pve.activeSelf()) {
            Main::Send(QStringLiteral("pve -list"));
            return;
        }
        Main::Send(QStringLiteral("pve -top"));
        // Must be set before setOn, which starts the toggle handler below. That handler finds 1,
        // puts it back to 0 and sends nothing, so "pve -top" goes out once. A press by the player
        // finds 0 and sends it.
        zhanliFlag().set("type", 1);
        InIt::pve_top.find(QStringLiteral("buts/zhanli")).setOn(true);
    });
    InIt::pve_top.find(QStringLiteral("buts/zhanli")).setToggleOn([] {
        if (zhanliFlag().get("type").toInt() == 0)
            Main::Send(QStringLiteral("pve -top"));
        else
            zhanliFlag().set("type", 0);
    });
    InIt::pve_top.find(QStringLiteral("buts/exp")).setToggleOn([] {
        // Clears a 1 that stays behind when the ranking toggle was already on and its handler did
        // not run; otherwise the next press on that toggle would send nothing.
        zhanliFlag().set("type", 0);
        Main::Send(QStringLiteral("stats score"));
    });
    InIt::pve_me.find(QStringLiteral("refresh")).setClick([] { Main::Send(QStringLiteral("pve -list")); });
    InIt::pve_me.find(QStringLiteral("num/refresh")).setClick([] { Main::Send(QStringLiteral("pve -cz")); });
    InIt::pve_me.find(QStringLiteral("yuanbao/receive")).setClick([] { Main::Send(QStringLiteral("pve -gift")); });
    InIt::team.find(QStringLiteral("shenqing")).setClick([] { Main::Send(QStringLiteral("team sq_list")); });
    InIt::team.find(QStringLiteral("create")).setClick([] { Main::Send(QStringLiteral("team with ") + Data::me.UID); });
}

void MainControls::wireRegister()
{
    for (const auto& [button, gender] : {std::pair{"men", "男"}, std::pair{"women", "女"}}) {
        const QString g = QString::fromUtf8(gender);
        InIt::register_gender.find(QString::fromLatin1(button)).setClick([g] {
            Data::Data_gender = g;
            InIt::register_gender.setActive(false);
            // The text and the step number are stored before Start_Reg_Text, which takes no
            // arguments. Data_gender keeps the bare 男 or 女, used again when the name is sent.
            Data::Data_str = QStringLiteral("这是一个") + g + QStringLiteral("婴,接生的稳婆说道。");
            Data::Data_regs = 1; // the portrait chooser follows the text
            InIt::Start_Reg_Text();
        });
    }
    InIt::register_name.find(QStringLiteral("ran")).setClick([] {
        InIt::register_name.find(QStringLiteral("input")).setText(RandomName());
    });
    InIt::register_name.find(QStringLiteral("Button")).setClick([] {
        // The typed name stays in the input until the server accepts it; a
        // refusal, the client's or the server's (Main's output), shows below it.
        const QString name = InIt::register_name.find(QStringLiteral("input")).text().trimmed();
        ui::Node tip = InIt::register_name.find(QStringLiteral("tip"));
        // A name refused here is neither stored nor sent.
        if (const QString refused = NameRules::Refusal(name); !refused.isEmpty()) {
            tip.setText(refused);
            return;
        }
        // Removes an earlier refusal, so a message that appears after this belongs to the current
        // try.
        tip.setText(QString());
        Data::Data_name = name;
        // Three fields joined by "|": the name 李白 with 男 chosen gives "李白|男性|" followed by
        // Data_head. Gender and portrait come from the earlier steps, so those must be done first.
        Main::Send(name + QLatin1Char('|') + Data::Data_gender + QStringLiteral("性|") + Data::Data_head);
    });
    InIt::register_into.setClick([] { InIt::register_.setActive(false); });
}
