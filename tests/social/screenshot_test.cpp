// Pictures of the friends and mail tabs drawn from server messages: the
// friend list, a private chat, the applications, the mailbox and an open
// letter. Each must be a painted frame; with JH_SCREENSHOT_DIR set they are
// saved there as PNG files.
#include "SocialScene.h"

#include <QDateTime>

namespace {

class SocialScreenshot : public SocialScene {
protected:
    SocialScreenshot() { shotSettleMs = 400; }

    void SetUp() override
    {
        SocialScene::SetUp();
        // The offline times are counted back from now, so the two friends show as gone for 3 hours
        // and 5 days whenever the pictures are drawn.
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        message(R"({"friend": {"data": {
            "10001": {"name": "令狐冲", "online": 1, "gender": "男性", "icon": "5"},
            "10002": {"name": "任盈盈", "online": 1, "gender": "女性", "icon": "2"},
            "10003": {"name": "岳灵珊", "online": )" + std::to_string(now - 3 * 3600) + R"(, "gender": "女性", "icon": "4"},
            "10004": {"name": "田伯光", "online": )" + std::to_string(now - 5 * 86400) + R"(, "gender": "男性", "icon": "7"}}}})");
        // The mark is stored before the second message about the same friend, so handling that
        // message finds it in place. The update carries nothing but the online field.
        Friend::Set_Unread("10002");
        message(R"({"friend": {"data": {"10002": {"online": 1}}}})");
    }
    // One chat message: from is the sender, to the receiver. The text is pasted in unescaped, so
    // it must not hold quotes or backslashes.
    std::string sms(const char* from, const char* to, std::int64_t time, const char* text)
    {
        return std::string(R"({"m_id": ")") + from + R"(", "y_id": ")" + to + R"(", "time": )" + std::to_string(time)
            + R"(, "msg": ")" + text + R"("})";
    }
};

} // namespace

TEST_F(SocialScreenshot, FriendList)
{
    openTab("friend");
    InIt::Find_obj("10001", InIt::friends_list).click();
    frames(2);
    jhtest::processEvents(400);
    shoot("friends");
}

TEST_F(SocialScreenshot, PrivateChat)
{
    openTab("friend");
    // A fixed time keeps the stamps the same from run to run. The gaps are 40, 860 and 60 seconds,
    // so just the 860 is over the 300 seconds that FriendText::NeedsStamp asks for.
    const std::int64_t t = 1766400000;
    message(R"({"friend": {"sms": [)" + sms("10001", "u100", t, "师妹，今晚华山论剑，一起去看看？<sprite name=3>") + ","
            + sms("u100", "10001", t + 40, "好呀<sprite name=12>") + ","
            + sms("10001", "u100", t + 900, "那我在客栈门口等你。路上小心，听说后山最近不太平，有人看见黑衣人出没，带上你的剑。") + ","
            + sms("u100", "10001", t + 960, "知道啦") + "]}}");
    friends->Open_Chat("10001");
    shoot("friend_chat");
}

TEST_F(SocialScreenshot, Applications)
{
    // One name carries colour markup, so the picture also shows how the list draws rich text in a
    // name.
    message(R"({"friend": {"apply": {"20001": {"name": "林平之"}, "20002": {"name": "<#C23B22>东方不败</color>"}, "20003": {"name": "仪琳"}}}})");
    InIt::mCanvas.find("shenqing").setActive(true);
    shoot("friend_apply");
}

TEST_F(SocialScreenshot, MailboxAndLetter)
{
    const std::int64_t t = 1766400000;
    // The oldest mail is marked read beforehand and has rec 1, so the list mixes a read and
    // claimed row with unclaimed ones.
    Mail::Set_Read(QString::number(t));
    message(R"({"message": {"system": [
        {"name": "登录奖励", "time": )" + std::to_string(t) + R"(, "content": "今日登录奖励，请查收。", "attach": [{"name": "银两", "obj": "money", "count": 500}], "rec": 1},
        {"name": "新手礼包", "time": )" + std::to_string(t + 3600) + R"(, "content": "少侠初入江湖，略备薄礼：<#C23B22>金创药</color>五包、银两两千五百、潜能三百与两年修为，望少侠早日扬名立万。", "attach": [{"name": "金创药", "obj": "jinchuangyao", "count": 5}, {"name": "银两", "obj": "money", "count": 2500}, {"name": "潜能", "obj": "pot", "count": 300}, {"name": "经验", "obj": "exp", "count": 2000}], "rec": 0},
        {"name": "维护补偿", "time": )" + std::to_string(t + 7200) + R"(, "content": "服务器维护，补偿诸位少侠。", "attach": [{"name": "长剑", "obj": "sword"}], "rec": 0}]}})");
    openTab("mail");
    InIt::mail_buts.find("system").setOn(true);
    frames(2);
    shoot("mailbox");
    // Rows run newest first, so row 1 is the mail at t + 3600, the one with four attachments.
    shown(InIt::mail_list)[1].setOn(true);
    shoot("mail_letter");
}
