#pragma once
// The game scene's node registry: every registered name with its child path
// under the scene root "Main Camera". One table feeds the InIt statics, the
// lookup in InIt::Obtain and the scene-conformance test. A path ending in a
// template ("_item", "_but", "_text", "_emoji" under a "Viewport") names the
// hidden row template; "Viewport/Content" the list its clones go into.
//
// X(name, path)
#define JH_INIT_REGISTRY(X) \
    X(cameras, "") \
    X(mCanvas, "Canvas") \
    /* main screen */ \
    X(mudmain, "Canvas/mudmain") \
    X(mMain, "Canvas/mudmain") \
    X(mLayout, "Canvas/mudmain/Layout") \
    X(mShop, "Canvas/mudmain/Layout/rich/shop") \
    X(mCmds, "Canvas/mudmain/Layout/ye/ye/xin/cmds") \
    X(mMainBanghui, "Canvas/mudmain/botton/banghui") \
    X(mMainBeibao, "Canvas/mudmain/botton/beibao") \
    X(mMainTask, "Canvas/mudmain/botton/task") \
    X(mMainSheJiao, "Canvas/mudmain/botton/shejiao") \
    X(mMainSet, "Canvas/mudmain/botton/set") \
    X(hp_title, "Canvas/mudmain/hp/head/title") \
    X(hp_head_name, "Canvas/mudmain/hp/head/name") \
    X(hp_head_qi, "Canvas/mudmain/hp/qi") \
    X(hp_head_neili, "Canvas/mudmain/hp/neili") \
    X(hp_head_head, "Canvas/mudmain/hp/head/head") \
    X(chat_main, "Canvas/mudmain/Layout/chat_main") \
    X(chat, "Canvas/mudmain/Layout/chat_main/chat") \
    X(chat_pool, "Canvas/mudmain/Layout/chat_main/chat_pool") \
    X(chat_text, "Canvas/mudmain/Layout/chat_main/chat_text") \
    X(chat_but, "Canvas/mudmain/Layout/chat_main/chat_but") \
    X(chat_text1, "Canvas/mudmain/Layout/ye/ye/xin/xin_main/Viewport/chat_text1") \
    X(desc_main, "Canvas/mudmain/Layout/desc_main") \
    X(room_rich, "Canvas/mudmain/Layout/desc_main/room_rich") \
    X(xin_main, "Canvas/mudmain/Layout/ye/ye/xin/xin_main") \
    X(xin, "Canvas/mudmain/Layout/ye/ye/xin/xin_main/Viewport/Content") \
    X(xin_pool, "Canvas/mudmain/Layout/ye/ye/xin/xin_pool") \
    X(cmds, "Canvas/mudmain/Layout/ye/ye/xin/cmds") \
    X(xinbut, "Canvas/mudmain/Layout/xinbut") \
    X(map_main, "Canvas/mudmain/Layout/map_main") \
    X(map, "Canvas/mudmain/Layout/map_main/Viewport/Content") \
    X(map_model, "Canvas/mudmain/Layout/map_model") \
    X(map_xian, "Canvas/mudmain/Layout/map_main/Viewport/xian") \
    X(rw, "Canvas/mudmain/Layout/rw/Viewport/Content") \
    X(rw_but, "Canvas/mudmain/Layout/rw/Viewport/rw_but") \
    X(rw_but1, "Canvas/mudmain/Layout/rw/Viewport/rw_but1") \
    /* action popup */ \
    X(popup, "Canvas/popup") \
    X(popup_title, "Canvas/popup/popup_title") \
    X(popup_text, "Canvas/popup/popup_text") \
    X(popup_shop, "Canvas/popup/popup_shop") \
    X(popup_buts, "Canvas/popup/buts/Viewport/Content") \
    X(popup_but, "Canvas/popup/buts/Viewport/popup_but") \
    X(popup_exit, "Canvas/popup/popup_exit") \
    /* list popup */ \
    X(popup2, "Canvas/popup_2") \
    X(popup2_list, "Canvas/popup_2/list/Viewport/Content") \
    X(popup2_item, "Canvas/popup_2/list/Viewport/popup2_item") \
    X(popup2_title, "Canvas/popup_2/popup2_title") \
    /* task list */ \
    X(task, "Canvas/task") \
    X(task_list, "Canvas/task/list/Viewport/Content") \
    X(task_item, "Canvas/task/list/Viewport/task_item") \
    /* team, mail and friends */ \
    X(contact, "Canvas/contact") \
    X(contact_buts, "Canvas/contact/buts") \
    X(team, "Canvas/contact/team") \
    X(team_list, "Canvas/contact/team/list/Viewport/Content") \
    X(team_item, "Canvas/contact/team/list/Viewport/team_item") \
    X(mail, "Canvas/contact/mail") \
    X(mail_count, "Canvas/contact/mail/count") \
    X(mail_text, "Canvas/contact/mail/text") \
    X(mail_buts, "Canvas/contact/mail/buts") \
    X(mail_list, "Canvas/contact/mail/Viewport/Content") \
    X(mail_item, "Canvas/contact/mail/Viewport/item") \
    X(mail_xin, "Canvas/contact/mail/xin/Viewport/Content") \
    X(mail_xin_title, "Canvas/contact/mail/xin/title") \
    X(mail_xin_time, "Canvas/contact/mail/xin/time") \
    X(mail_xin_list, "Canvas/contact/mail/xin/list/Viewport/Content") \
    X(mail_xin_item, "Canvas/contact/mail/xin/list/Viewport/item") \
    X(mail_xin_receive, "Canvas/contact/mail/xin/receive") \
    X(friends, "Canvas/contact/friends") \
    X(friends_list, "Canvas/contact/friends/list/Viewport/Content") \
    X(friends_item, "Canvas/contact/friends/list/Viewport/item") \
    X(friends_message_main, "Canvas/contact/friends/message") \
    X(friends_message, "Canvas/contact/friends/message/Viewport/Content") \
    X(friend_message_t1, "Canvas/contact/friends/message/Viewport/text") \
    X(friend_message_t2, "Canvas/contact/friends/message/Viewport/text1") \
    X(friend_message_t3, "Canvas/contact/friends/message/Viewport/text2") \
    X(friends_remove, "Canvas/contact/friends/message/remove") \
    X(friends_text, "Canvas/contact/friends/message/text") \
    X(friends_exit, "Canvas/contact/friends/exit") \
    X(friends_buts, "Canvas/contact/friends/buts") \
    /* rankings and challenges */ \
    X(pve, "Canvas/pve") \
    X(pve_top, "Canvas/pve/top") \
    X(pve_pve, "Canvas/pve/pve") \
    X(top_list, "Canvas/pve/top/list/Viewport/Content") \
    X(top_item, "Canvas/pve/top/list/Viewport/item") \
    X(pve_title, "Canvas/pve/pve/pve_title") \
    X(pve_me, "Canvas/pve/pve/me") \
    X(pve_item, "Canvas/pve/pve/list/Viewport/item") \
    X(pve_list, "Canvas/pve/pve/list/Viewport/Content") \
    /* command buttons, input prompt, equipment chooser, reconnect, settings */ \
    X(cmds_to, "Canvas/cmds_to") \
    X(cmds_to_title, "Canvas/cmds_to/cmds_to_title") \
    X(cmds_to_buts, "Canvas/cmds_to/buts/Viewport/Content") \
    X(cmds_to_but, "Canvas/cmds_to/buts/Viewport/cmds_to_but") \
    X(cmd_input, "Canvas/cmd_input") \
    X(ye2, "Canvas/ye2") \
    X(ye2_Content, "Canvas/ye2/Viewport/Content") \
    X(reconnect, "Canvas/reconnect") \
    X(theset, "Canvas/TheSet") \
    /* fight screen */ \
    X(fight, "Canvas/fight") \
    X(fight_friend, "Canvas/fight/fight_friend") \
    X(fight_enemy, "Canvas/fight/fight_enemy") \
    X(fight_text1, "Canvas/fight/fight_message_main/Viewport/fight_text1") \
    X(fight_text2, "Canvas/fight/fight_message_main/Viewport/fight_text2") \
    X(fight_end, "Canvas/fight/fight_message_main/Viewport/fight_end") \
    X(fight_a, "Canvas/fight/fight_a") \
    X(fight_b, "Canvas/fight/fight_b") \
    X(fight_taopao, "Canvas/fight/fight_taopao") \
    X(fight_message_main, "Canvas/fight/fight_message_main") \
    X(fight_message, "Canvas/fight/fight_message_main/Viewport/Content") \
    X(fight_items_main, "Canvas/fight/fight_items_main") \
    X(fight_items, "Canvas/fight/fight_items_main/fight_items") \
    X(fight_item, "Canvas/fight/fight_items_main/fight_item") \
    X(fight_qiyao, "Canvas/fight/fight_items_main/fight_qiyao") \
    X(fight_qiyao_item, "Canvas/fight/fight_items_main/fight_qiyao_item") \
    X(fight_neiyao, "Canvas/fight/fight_items_main/fight_neiyao") \
    X(fight_neiyao_item, "Canvas/fight/fight_items_main/fight_neiyao_item") \
    /* look panel */ \
    X(player, "Canvas/player") \
    X(player_name, "Canvas/player/player_name") \
    X(player_xin, "Canvas/player/player_xin") \
    X(player_buts, "Canvas/player/buts/Viewport/Content") \
    X(player_but, "Canvas/player/buts/Viewport/player_but") \
    X(player_head, "Canvas/player/player_head_main/player_head") \
    X(player_head_main, "Canvas/player/player_head_main") \
    X(player_qi, "Canvas/player/player/qi") \
    X(player_neili, "Canvas/player/player/neili") \
    /* rising notice template */ \
    X(textrise, "Canvas/textrise") \
    /* new-character screen */ \
    X(register_, "Canvas/register") \
    X(register_text, "Canvas/register/register_text") \
    X(register_head, "Canvas/register/register_head") \
    X(register_gender, "Canvas/register/register_gender") \
    X(register_name, "Canvas/register/register_name") \
    X(register_into, "Canvas/register/register_into") \
    /* chat window */ \
    X(liaotian_main, "Canvas/liaotian") \
    X(liaotian, "Canvas/liaotian/liaotian_xin/Viewport/Content") \
    X(liaotian_text, "Canvas/liaotian/liaotian_xin/Viewport/liaotian_text") \
    X(liaotian_text1, "Canvas/liaotian/liaotian_xin/Viewport/liaotian_text1") \
    X(liaotian_text2, "Canvas/liaotian/liaotian_xin/Viewport/liaotian_text2") \
    X(liaotian_text3, "Canvas/liaotian/liaotian_xin/Viewport/liaotian_text3") \
    X(liaotian_xin, "Canvas/liaotian/liaotian_xin") \
    X(liaotian_exit, "Canvas/liaotian/liaotian_exit") \
    X(liaotian_Dropdown, "Canvas/liaotian/liaotian_Dropdown") \
    X(liaotian_InputField, "Canvas/liaotian/liaotian_exit/liaotian_InputField") \
    X(liaotian_que, "Canvas/liaotian/liaotian_exit/liaotian_que") \
    X(liaotian_buts, "Canvas/liaotian/liaotian_buts") \
    X(liaotian_io, "Canvas/liaotian/liaotian_io") \
    X(liaotian_emoji, "Canvas/emojis/Viewport/liaotian_emoji") \
    /* emoji picker */ \
    X(emojis_main, "Canvas/emojis") \
    X(emojis, "Canvas/emojis/Viewport/Content")
