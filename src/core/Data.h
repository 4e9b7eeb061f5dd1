#pragma once
// Process-wide values shared by the panels: the player record, the game
// connection, atlas names, flags and the texts of the new-character screen.
#include "core/Json.h"
#include "core/Player.h"
#include "ui/Node.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <string>

class MudSocket;
class ObjectPool;

class Data {
public:
    static inline Player me;
    static inline MudSocket* socket = nullptr; // set at game scene start, cleared at log-out

    // Seconds added to server time stamps (UTC) to show China time (UTC+8).
    static inline std::int32_t Time_D = 28800;
    static inline QString pack_class = QStringLiteral("all");

    // Picture atlases (ui::Atlas names) of head pictures by sex and of buttons.
    static inline QString Data_men = QStringLiteral("men");
    static inline QString Data_women = QStringLiteral("women");
    static inline QString Button_Atlas = QStringLiteral("Button");

    static inline QList<ui::Node> Lock_list;
    static inline bool is_start_game = true;
    static inline QString chat_type = QStringLiteral("all");
    static inline bool Is_Logind = false;
    static inline bool Is_Effects = true;
    static inline ObjectPool* Click_Pool = nullptr;
    static inline QString gonggao;

    static inline QString Data_reguser;
    static inline QString Data_regpass;

    // New-character screen.
    static inline QString Data_gender;
    static inline QString Data_name;
    static inline QString Data_head;
    static inline QString Data_str;
    static inline std::int32_t Data_regs = 0;

    static inline std::int64_t Data_chat_time = 0;
    static inline std::int64_t Data_rice_time = 0;
    static inline QString Data_rice_text;

    // Present: obj is an object holding key with a non-null value.
    static bool Is_Value(const Json& obj, const std::string& key) { return json::has(obj, key); }
    static bool Is_Value(const Json* obj, const std::string& key) { return obj && json::has(*obj, key); }

    // Duration text: "59秒", "1分", "23时", "1天" (integer division).
    static QString The_Time(std::int64_t seconds);
};
