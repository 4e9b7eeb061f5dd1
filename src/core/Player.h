#pragma once
// The record of the logged-in character: JSON sections as the server sent
// them (or merged from several messages), account and server fields, the
// position and a few flags. One instance lives in Data::me; changed on the
// interface thread only (the receive thread only reads UID and Key).
#include "core/Json.h"
#include "core/Mud_Vector2.h"
#include "ui/Node.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

class Player {
public:
    Player();
    Player(const QString& ip, std::int32_t port, const QString& id, const QString& key);

    // The default guild ({name:'',level:0,...,max_num:12}) and warehouse
    // ({list:{},num:0,max_num:20}) sections.
    static Json DefaultParty();
    static Json DefaultWarehouse();

    // Told whenever the backpack stock of an item changes (the fight view's
    // medicine counts); set by the fight module. Argument: the item's "name".
    static inline std::function<void(const QString& name)> Update_Med;

    // Backpack.
    void Reset_Item(const std::string& id, const Json& data);
    void Pack_add(const std::string& id, const Json& obj);
    void Pack_remove(const std::string& id, const Json& obj);
    int Get_Pack_count() const;
    std::int64_t Item_count(const std::string& id) const;
    QString Item_unit(const std::string& id) const;
    QString Item_value(const std::string& id, const std::string& key) const;
    // obj[id][key] as an integer, 0 on any failure.
    static std::int64_t Data_Item_Int(const Json& obj, const std::string& id, const std::string& key);

    // Skills.
    void Add_Skills(const std::string& id, const Json& data);
    void Remove_Skills(const std::string& id);

    // Friends and private chat (histories hold at most maxMessage + 1 entries).
    void Add_Friends(const std::string& key, const Json& value);
    void Remove_Friends(const std::string& id);
    void Add_Friend_Chat(const std::string& key, const Json& data, int maxMessage = 50);
    void Remove_Friend_Chat(const std::string& id);

    // Warehouse.
    void Add_Warehouse(const std::string& id, const Json& data);
    void Remove_Warehouse(const std::string& id, const Json& num);

    // Guild members ("roles") and applications ("shenqing").
    void Party_Roles(const std::string& id, const Json& data);
    void Party_Shenqing(const std::string& id, const Json& data);
    void Remove_Party(const std::string& key, const std::string& id);

    void Update_Score(const std::string& key, const std::string& value);

    // A new log-in on the server: character sections emptied, "received"
    // flags cleared; account and server fields survive.
    void Reset_Login();

    Json Skills = Json::object();
    Json Backpack = Json::object();
    Json Score = Json::object();
    Json Party = DefaultParty();
    Json Friends = Json::object();
    Json Friends_Chat = Json::object();
    Json Exit = Json::array();
    QString Phone = QStringLiteral("0");
    bool is_pack_sort = false;
    Json Message_notice = Json::array();
    Json Message_system = Json::array();
    QString City;
    Json Warehouse = DefaultWarehouse();
    QString Key;
    QString Server_ip;
    std::int32_t Server_port = 1110;
    QString Server_name = QStringLiteral("一区");
    bool Is_party = false;
    bool Is_mystore = false;
    bool Is_friends = false;
    std::int32_t Last_Logind_Server = 0;
    Mud_Vector2 Where;
    QString UID;
    QString Id;
    QString Id_user;
    QString Pass;
    std::int32_t Max_pack_count = 0;
    bool is_figt = false;
    ui::Node Hit_Target;
};
