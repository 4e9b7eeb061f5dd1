#pragma once
// The real game scene with the room panel, the map and the fixed controls,
// driven by server messages through the dispatcher on a stepped frame clock.
// Commands sent go to a loopback server through the real connection.
#include "common/SceneFixture.h"
#include "world/Interface.h"
#include "world/MainControls.h"
#include "world/Map.h"
#include "world/MapFile.h"

#include <QDir>
#include <QFile>
#include <string>

// Nine rooms of 扬州 around its square (0,0), for the pictures of a room.
inline constexpr const char* kYangzhouSquare = R"({"map": {"扬州": {"Room": {
    "0,0": {"n": "中央广场"}, "1,0": {"n": "东大街"}, "2,0": {"n": "东门"}, "-1,0": {"n": "西大街"},
    "0,1": {"n": "南大街"}, "1,1": {"n": "药铺"}, "-1,1": {"n": "客栈"}, "0,-1": {"n": "北大街"}, "1,-1": {"n": "钱庄"}},
  "Line": ["0,0|1,0", "1,0|2,0", "0,0|-1,0", "0,0|0,1", "0,1|1,1", "0,1|-1,1", "0,0|0,-1", "0,-1|1,-1", "1,0|1,1"]}}})";

class WorldScene : public jhtest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        if (HasFatalFailure())
            return;
        Data::me.UID = QStringLiteral("u100");
        Data::chat_type = QStringLiteral("all");
        Data::Data_chat_time = 0;
        map = install(InIt::Script_Map, InIt::map_main);
        face = install(InIt::script_interface);
        MainControls::Button_enenv(); // as the game scene's start does
    }

    // A city's map file in the data folder, as the resource check leaves it.
    void writeMap(const char* city, const char* json)
    {
        const QString maps = Settings::DataDir() + "/resources/maps";
        QDir().mkpath(maps);
        QFile file(maps + "/" + QString::fromLatin1(city));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mapfile::Encode(QString::fromUtf8(json)));
    }

    // The player walks into 扬州's square as the pictures show it: its map,
    // the room with these people ("items") and, when given, its objects
    // ("room_item"), its three practice buttons and three lines of output.
    void enterSquare(const std::string& people, const std::string& objects = {})
    {
        writeMap("yangzhou", kYangzhouSquare);
        message(R"({"city": "yangzhou", "where": "0,0"})", 6);
        message(R"({"room": {"name": "扬州-中央广场", "desc": "这里是扬州城的中心，一个宽阔的广场，青石铺地。广场中央有一块<#8A2F1C>石碑</color>，四周人来人往，一个说书人正摆开架势招揽听众。"},)"
                    R"("items": )" + people + (objects.empty() ? "" : R"(, "room_item": )" + objects)
                    + R"(, "room_but": [{"name": "打坐", "cmd": "dazuo"}, {"name": "吐纳", "cmd": "tuna"}, {"name": "练功", "cmd": "lian"}]})",
                4);
        for (const char* line : {"你来到了中央广场。", "说书人一拍醒木：“上回说到……”", "<#52DB58>胡大娘</color>向你点了点头。"})
            Main::Writ(QString::fromUtf8(line));
    }

    Map* map = nullptr;
    Interface* face = nullptr;
};
