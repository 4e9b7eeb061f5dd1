// The chat window's controls: opening it, the channel toggles, the send
// button (dropdown channel or the channel shown), the badge and the emojis.
#include "world/MainControls.h"

#include "core/Data.h"
#include "core/Emoji.h"
#include "core/InIt.h"
#include "core/SaveFile.h"
#include "protocol/Main.h"
#include "world/ChatView.h"

namespace {

const QString kAll = QStringLiteral("all");
const QString kSys = QStringLiteral("sys");
const QString kChatLog = QStringLiteral("chat");

void sendOn(const QString& code)
{
    ui::Node input = InIt::liaotian_InputField;
    // A refused line stays in the input, to be mended.
    if (Main::Send(code + QLatin1Char(' ') + Emoji::ToTags(input.text())))
        input.setText(QString());
}

void dropdownSend()
{
    // The label is read at the moment of sending, so a channel picked after the wiring applies to
    // the next line.
    sendOn(MainControls::ChannelOf(InIt::liaotian_Dropdown.find(QStringLiteral("Label")).text()));
}

ui::Node channelToggle(const QString& code) { return InIt::Find_obj(code, InIt::liaotian_buts); }

void toggleEmojis() { InIt::emojis_main.setActive(!InIt::emojis_main.activeSelf()); }

} // namespace

QString MainControls::ChannelOf(const QString& label)
{
    static const QHash<QString, QString> codes = {
        {QStringLiteral("闲聊"), QStringLiteral("chat")}, {QStringLiteral("门派"), QStringLiteral("fam")},
        {QStringLiteral("跨服"), QStringLiteral("es")},   {QStringLiteral("帮会"), QStringLiteral("party")},
        {QStringLiteral("队伍"), QStringLiteral("tm")},
    };
    return codes.value(label, QStringLiteral("chat"));
}

void MainControls::OpenChat(bool fromMainScreen)
{
    InIt::liaotian_Dropdown.setActive(true);
    // The old rows go first, or the replay below would add the log after them.
    Main::Destroy_all(InIt::liaotian);
    // Switching "all" on replays the log itself; replaying here too would
    // draw every row twice.
    ui::Node all = channelToggle(kAll);
    if (all && !all.isOn())
        all.setOn(true);
    else
        SaveFile::LoadChatJson(kChatLog, kAll);
    ChatView::ScrollToBottom(0);
    ChatView::ResetBadge();
    // With the toggle already on, ChannelOn has not run, so the channel is set here. Opened from
    // the fight screen in that state, the window leaves Data::chat_type as it was.
    if (fromMainScreen)
        Data::chat_type = kAll;
    InIt::liaotian_que.setClick(dropdownSend);
    InIt::liaotian_main.setActive(true);
    InIt::liaotian_exit.setActive(true);
}

void MainControls::ChannelOn(const QString& code)
{
    Main::Destroy_all(InIt::liaotian);
    Data::chat_type = code;
    // What the send button does depends on the channel, so the old action is removed first. The
    // system channel returns before a new one is set; without this line it would still send to the
    // channel shown before.
    InIt::liaotian_que.clearClicks();
    SaveFile::LoadChatJson(kChatLog, code);
    if (code == kSys) {
        InIt::liaotian_io.setActive(false);
        InIt::liaotian_exit.setActive(false);
        return;
    }
    ChatView::ResetBadge();
    if (code == kAll) {
        InIt::liaotian_Dropdown.setActive(true);
        InIt::liaotian_que.setClick(dropdownSend);
    } else {
        InIt::liaotian_Dropdown.setActive(false);
        // The code is captured by value, so lines go to the channel shown whatever the hidden
        // dropdown's label says.
        InIt::liaotian_que.setClick([code] { sendOn(code); });
    }
    InIt::liaotian_exit.setActive(true);
}

void MainControls::wireChat()
{
    for (ui::Node t : InIt::liaotian_buts.children()) {
        // Children without an "isOn" property are not toggles and are passed over. A toggle's node
        // name doubles as its channel code: ChannelOn gets it, and it becomes the first word of a
        // line sent from that channel.
        if (!t.has("isOn"))
            continue;
        const QString code = t.name();
        t.setToggleOn([code] { ChannelOn(code); });
    }
    ui::Node chatBut = InIt::chat_but;
    chatBut.setClick([] { OpenChat(true); });
    ui::Node fightChat = InIt::fight.find(QStringLiteral("liaotian"));
    fightChat.setClick([] { OpenChat(false); });

    ui::Node badge = InIt::liaotian_io;
    badge.setClick([] {
        ChatView::ScrollToBottom(0);
        ChatView::ResetBadge();
    });
    // Enter sends, as the send button does.
    ui::Node input = InIt::liaotian_InputField;
    // Going through the button's click makes Enter follow the action ChannelOn set last, including
    // none on the system channel.
    input.setSubmit([] { InIt::liaotian_que.click(); });

    // The chat window and the friends panel share one emoji panel, so either button can close what
    // the other opened.
    for (ui::Node emoji : {InIt::liaotian_exit.find(QStringLiteral("emoji")),
                           InIt::friends_exit.find(QStringLiteral("emoji"))}) {
        emoji.setClick(toggleEmojis);
    }
}
