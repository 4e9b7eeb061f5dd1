#pragma once
// The game scene's backbone: the two frame queues that carry all work to the
// interface thread, the registry of interface nodes and panel components
// (found once per game scene), and a few small shared routines.
#include "core/ActionQueue.h"
#include "core/Registry.h"
#include "ui/Node.h"

#include <QString>
#include <functional>
#include <vector>

class Map;
class Interface;
class Fight;
class Master;
class Shop;
class Mail;
class Fuben;
class Score;
class Skills;
class Strengthen;
class Party;
class Backpack;
class Pve;
class Friend;
class Figure;
class Main;
class Meridians;
class Write;
class HuoDong;

class InIt {
public:
    // Drained by the game scene: actionlist every frame (for at most
    // kDrainBudget of the 25 ms frame, going on in the next), actionlist1 at
    // the end of every frame. Appending is safe from any thread.
    static constexpr std::chrono::milliseconds kDrainBudget{12};
    static inline core::ActionQueue actionlist;
    static inline core::ActionQueue actionlist1;

    // Node registry (see core/Registry.h for every name and its path).
#define JH_INIT_DECLARE(name, path) static inline ui::Node name;
    JH_INIT_REGISTRY(JH_INIT_DECLARE)
#undef JH_INIT_DECLARE

    struct RegistryEntry {
        const char* name;
        const char* path; // under "Main Camera"; "" is the root itself
        ui::Node* node;
    };
    // Every registry name in table order, for lookups and conformance checks.
    static const std::vector<RegistryEntry>& RegistryTable();

    // Panel components, set by the game scene assembly that creates them.
    static inline Map* Script_Map = nullptr;
    static inline Interface* script_interface = nullptr;
    static inline Fight* Script_Fight = nullptr;
    static inline Master* Script_Master = nullptr;
    static inline Shop* Script_Shop = nullptr;
    static inline Mail* Script_Mail = nullptr;
    static inline Fuben* Script_Fuben = nullptr;
    static inline Score* Script_Score = nullptr;
    static inline Skills* Script_Skills = nullptr;
    static inline Strengthen* Script_Strengthen = nullptr;
    static inline Party* Script_Party = nullptr;
    static inline Backpack* Script_Backpack = nullptr;
    static inline Pve* Script_Pve = nullptr;
    static inline Friend* Script_Friend = nullptr;
    static inline Figure* Script_Figure = nullptr;
    static inline Main* Script_Main = nullptr;
    static inline Meridians* Script_Meridians = nullptr;
    static inline Write* Script_Write = nullptr;
    static inline HuoDong* Script_HuoDong = nullptr;
    // Fills the Script_ pointers; set by the app, which owns the panels.
    static inline std::function<void()> Find_Script_Hook;

    // Scene creation: Obtain, Find_Script, then the touch-effect preference.
    static void Create(const ui::Node& sceneRoot);
    // Scene start (after all its components exist): the emoji picker.
    static void Start();

    // Fills every registry node from the scene whose root is "Main Camera".
    // A node missing at its path is looked up by its last path step anywhere
    // under its panel; a name found nowhere stays empty.
    static void Obtain(const ui::Node& sceneRoot);
    static void Find_Script();

    // The last child of parent named id, or an empty node.
    static ui::Node Find_obj(const QString& id, const ui::Node& parent);

    // Types text (Data::Data_str when not given) into register_text, one
    // character per queued action with a pause between them, then queues the
    // step that follows (Data::Data_regs). Blocking: run it on a thread of its
    // own through Start_Reg_Text(), which hands the thread its own copy of
    // Data::Data_str (the interface thread goes on changing it).
    static void Reg_Text();
    static void Reg_Text(const QString& text);
    static void Start_Reg_Text();
    // The pause between characters (250 ms); tests inject their own.
    static void Set_Reg_Text_Sleep(std::function<void(int ms)> sleep);

    static void Heads();
    static void Rice(const QString& text);
    static void Sprit_ui();
};
