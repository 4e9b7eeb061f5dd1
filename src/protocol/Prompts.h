#pragma once
// The server messages that build a small view of their own instead of
// feeding a panel: the input prompt ("cmd_input"), the command-button panel
// ("Json_cmds_to"), the list popup ("popup_2"), the text popup
// ("item_long"), the task list ("task"), the team panel ("team"), the team
// requests ("team_list") and the steps of the new-character screen
// ("new_register"). They draw into registry nodes of InIt; every button they
// make sends its command with Main::Send. All run on the interface thread.
//
// Scene use: the game scene holds one Prompts while it lives; its handlers
// go with it.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <QString>
#include <cstdint>

class Prompts {
public:
    // Registers the handlers of these keys and wires the applications
    // pop-up's buttons.
    Prompts();
    Prompts(const Prompts&) = delete;
    Prompts& operator=(const Prompts&) = delete;

    static void Cmd_Input(const QString& prompt, const QString& command);
    static void Json_Cmds_To(const Json& value);
    static void Popup_2(const Json& value);
    static void Item_Long(const QString& text);
    static void Task(const Json& tasks);
    static void Team(const Json& members);
    static void Team_List(const Json& requests);
    static void New_Register(std::int64_t step);

    // The guild panel's applications pop-up, which the team requests share:
    // "shenqing" under the canvas, its rows in "list/Viewport/Content" made
    // from "list/Viewport/item". Until the guild panel owns these nodes they
    // are found here, and the constructor wires the pop-up's close, accept-all
    // and refuse-all buttons.
    struct ShenQing {
        ui::Node mShenQing;
        ui::Node mShenQingList;
        ui::Node mShenQingItem;
    };
    static ShenQing ShenQing_Nodes();
    static void ShenQing_Controls();

private:
    void OnCmdInput(const Handler::Args& a);
    void OnJsonCmdsTo(const Handler::Args& a);
    void OnPopup2(const Handler::Args& a);
    void OnItemLong(const Handler::Args& a);
    void OnTask(const Handler::Args& a);
    void OnTeam(const Handler::Args& a);
    void OnTeamList(const Handler::Args& a);
    void OnNewRegister(const Handler::Args& a);

    Handlers mHandlers;
};
