#pragma once
// The real game scene with the room panel, the map and the fixed controls,
// driven by server messages through the dispatcher on a stepped frame clock.
// Commands sent go to a loopback server through the real connection.
#include "common/SceneFixture.h"
#include "world/Interface.h"
#include "world/MainControls.h"
#include "world/Map.h"

#include <memory>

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
        map = std::make_unique<Map>(InIt::map_main);
        InIt::Script_Map = map.get();
        face = std::make_unique<Interface>();
        InIt::script_interface = face.get();
        MainControls::Button_enenv(); // as the game scene's start does
    }

    void TearDown() override
    {
        InIt::script_interface = nullptr;
        face.reset();
        InIt::Script_Map = nullptr;
        map.reset();
        SceneFixture::TearDown();
    }

    std::unique_ptr<Map> map;
    std::unique_ptr<Interface> face;
};
