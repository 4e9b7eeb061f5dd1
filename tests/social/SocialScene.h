#pragma once
// The real game scene with the friends and mail tabs and the chat indicator,
// on the world fixture (stepped frames, a loopback server for what is sent).
#include "world/WorldScene.h"

#include "core/SaveFile.h"
#include "protocol/Dispatch.h"
#include "social/Chat_Slid.h"
#include "social/Friend.h"
#include "social/Mail.h"

#include <QFile>

class SocialScene : public WorldScene {
protected:
    void SetUp() override
    {
        WorldScene::SetUp();
        friends = install(InIt::Script_Friend);
        mail = install(InIt::Script_Mail);
        slid = own<Chat_Slid>(InIt::liaotian_xin, InIt::liaotian_io);
        Data::me.Score = Json{{"name", "我自己"}, {"gender", "女性"}, {"icon", "5"}};
        steps::Friend_max_message = 50;
    }
    // The contact panel open on one tab ("team", "mail", "friend").
    void openTab(const char* tab)
    {
        InIt::contact.setActive(true);
        InIt::contact_buts.find(QString::fromLatin1(tab)).setOn(true);
        frames(2);
    }
    void closeContact()
    {
        InIt::contact.find("close").click();
        frames(2);
    }
    QByteArray file(const char* name)
    {
        QFile f(SaveFile::PathOf(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void putFile(const char* name, const QByteArray& bytes)
    {
        QFile f(SaveFile::PathOf(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static bool on(const ui::Node& n) { return n.activeSelf(); }

    Friend* friends = nullptr;
    Mail* mail = nullptr;
    Chat_Slid* slid = nullptr;
};
