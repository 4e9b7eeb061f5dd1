/*
 * Builds the game scene, owns its panels and takes them down again. The constructor loads the
 * scene file, sets the hooks, and lets InIt::Create call back into createPanels(), before the
 * frame loop starts. Panels reach each other through static pointers in InIt and callbacks in
 * Main, which own nothing; the Panels struct does. start() is a separate later step, and the
 * destructor clears those shared pointers before the panels go.
 */
#include "app/GameScene.h"

#include "app/Log.h"
#include "app/SceneView.h"
#include "character/Figure.h"
#include "character/Master.h"
#include "character/Meridians.h"
#include "character/Score.h"
#include "character/Skills.h"
#include "combat/ClickEffect.h"
#include "combat/Effect_Set.h"
#include "combat/Fight.h"
#include "character/Backpack.h"
#include "character/EscapeKey.h"
#include "character/Shop.h"
#include "character/Strengthen.h"
#include "core/InIt.h"
#include "core/Sount.h"
#include "guild/Fuben.h"
#include "guild/HuoDong.h"
#include "guild/Party.h"
#include "guild/Pve.h"
#include "launch/Paym.h"
#include "launch/Phone.h"
#include "protocol/Main.h"
#include "protocol/Prompts.h"
#include "social/Chat_Slid.h"
#include "social/Friend.h"
#include "social/Mail.h"
#include "ui/FrameLoop.h"
#include "world/Behaviours.h"
#include "world/Interface.h"
#include "world/MainControls.h"
#include "world/Map.h"
#include "world/Reconnect.h"

#include <QQuickItem>
#include <QQuickView>

namespace app {

// Every panel component of the game scene. Members are destroyed in reverse
// order, so Main (and with it the connection) goes last. Each subsystem adds
// its panel here and in createPanels().
struct GameScene::Panels {
    std::unique_ptr<Main> main;
    std::unique_ptr<Prompts> prompts; // prompt, list, task, team and new-character messages
    std::unique_ptr<Sount> sount;
    std::unique_ptr<Map> map;
    std::unique_ptr<Interface> face; // room panel, popups, chat rows
    std::unique_ptr<Reconnect> reconnect;
    std::unique_ptr<Score> score;
    std::unique_ptr<Skills> skills;
    std::unique_ptr<Master> master;
    std::unique_ptr<Meridians> meridians;
    std::unique_ptr<Figure> figure;
    std::unique_ptr<Fight> fight;
    std::unique_ptr<ClickEffect> clicks;
    std::unique_ptr<Effect_Set> effectSet;
    std::unique_ptr<Party> party;
    std::unique_ptr<Pve> pve;
    std::unique_ptr<Fuben> fuben;
    std::unique_ptr<HuoDong> huodong;
    std::unique_ptr<Backpack> backpack; // backpack, equipment and warehouse
    std::unique_ptr<Shop> shop;
    std::unique_ptr<Strengthen> strengthen;
    std::unique_ptr<EscapeKey> itemEscape; // Esc closes the item panels, front first
    std::unique_ptr<Friend> friends;
    std::unique_ptr<Mail> mail;
    std::unique_ptr<Chat_Slid> chatSlid;
    std::unique_ptr<Behaviours> behaviours; // notices, links, slide-out groups, fitting grids
    std::unique_ptr<Phone> phone;
    std::unique_ptr<Paym> paym;
};

// When the scene file can't be loaded it returns early with mOk still false, which makes start()
// do nothing and tells the destructor that there is no scene to unload.
GameScene::GameScene(QQuickView* view) : mView(view), mPanels(std::make_unique<Panels>())
{
    mScope.makeCurrent();
    QQuickItem* root = loadSceneFile(view, QStringLiteral("Main"));
    if (!root)
        return;
    mRoot = ui::Node(root);

    // InIt::Create looks the nodes up, then asks for the panels (Find_Script).
    InIt::Find_Script_Hook = [this] { createPanels(); };
    // The hooks are static and have to be in place before InIt::Create below, which builds the
    // panels while it runs.
    Main::Music_InIt = [] { Sount::Music_InIt(); };
    Main::Button_enenv = [] { MainControls::Button_enenv(); }; // the fixed controls, wired at scene start
    ui::setClickObserver([](const ui::Node& button) { Sount::IfPlay(button); });
    InIt::Create(mRoot);

    auto& loop = ui::FrameLoop::instance();
    loop.setWindow(view);
    // Work queued in actionlist runs at the start of a frame under a budget, and actionlist1 is
    // drained at the end of the frame without one.
    loop.setBeginOfFrame([] { InIt::actionlist.Drain(InIt::kDrainBudget); });
    loop.setEndOfFrame([] { InIt::actionlist1.Drain(); });
    loop.start();
    // Set last, so it is true only when the scene is loaded, the panels are built and the loop is
    // running.
    mOk = true;
    qCInfo(lcApp) << "game scene created";
}

// Runs from inside InIt::Create, once the nodes are looked up, because the panels are built on
// those nodes. Each panel is stored in mPanels first and only then published as a raw pointer.
// Panels whose node is tested first stay null when the scene lacks it, so users of those pointers
// must expect null.
void GameScene::createPanels()
{
    mPanels->main = std::make_unique<Main>(); // empties the chat log, sound settings, 40 fps
    mPanels->prompts = std::make_unique<Prompts>();
    if (InIt::theset)
        mPanels->sount = std::make_unique<Sount>(InIt::theset);
    if (InIt::map_main) {
        // The map and its InIt pointer are set together; without a map node, both stay null.
        mPanels->map = std::make_unique<Map>(InIt::map_main);
        InIt::Script_Map = mPanels->map.get();
    }
    mPanels->face = std::make_unique<Interface>();
    InIt::script_interface = mPanels->face.get();
    if (InIt::reconnect)
        mPanels->reconnect = std::make_unique<Reconnect>(InIt::reconnect);

    mPanels->score = std::make_unique<Score>(InIt::mCanvas);
    InIt::Script_Score = mPanels->score.get();
    mPanels->skills = std::make_unique<Skills>(InIt::mCanvas);
    InIt::Script_Skills = mPanels->skills.get();
    mPanels->master = std::make_unique<Master>(InIt::mCanvas);
    InIt::Script_Master = mPanels->master.get();
    mPanels->meridians = std::make_unique<Meridians>(InIt::mCanvas.find(QStringLiteral("figure/meridians")));
    InIt::Script_Meridians = mPanels->meridians.get();
    mPanels->figure = std::make_unique<Figure>(InIt::mCanvas);
    InIt::Script_Figure = mPanels->figure.get();
    if (InIt::fight) {
        mPanels->fight = std::make_unique<Fight>();
        InIt::Script_Fight = mPanels->fight.get();
    }
    const ui::Node clickLayer = mRoot.find(QStringLiteral("Canvas/click_effect"));
    // The effect node is looked up below the layer, and the panel is given both.
    if (clickLayer)
        mPanels->clicks = std::make_unique<ClickEffect>(clickLayer.find(QStringLiteral("effect")), clickLayer);
    if (const ui::Node toggle = InIt::theset.find(QStringLiteral("buts/effect")))
        mPanels->effectSet = std::make_unique<Effect_Set>(toggle);
    mPanels->party = std::make_unique<Party>(InIt::mCanvas);
    InIt::Script_Party = mPanels->party.get();
    mPanels->pve = std::make_unique<Pve>();
    InIt::Script_Pve = mPanels->pve.get();
    mPanels->fuben = std::make_unique<Fuben>(InIt::mCanvas);
    InIt::Script_Fuben = mPanels->fuben.get();
    mPanels->huodong = std::make_unique<HuoDong>(InIt::mCanvas.find(QStringLiteral("HuoDong")));
    InIt::Script_HuoDong = mPanels->huodong.get();
    // Called after the character and guild panels; it ends by calling createSocial(), so those
    // panels are built before the account ones.
    createItemPanels();
    createAccountPanels();
}

// Phone binding and top-up, opened from the settings panel.
void GameScene::createAccountPanels()
{
    if (const ui::Node dialog = InIt::mCanvas.find(QStringLiteral("phone"))) {
        mPanels->phone = std::make_unique<Phone>(dialog);
        // The click handler holds a plain pointer to the dialog's panel, which mPanels owns, so it
        // must not be clicked after the panels are gone.
        InIt::theset.find(QStringLiteral("phone")).setClick([p = mPanels->phone.get()] { p->Set_Show(); });
    }
    if (const ui::Node panel = InIt::mCanvas.find(QStringLiteral("pay")))
        mPanels->paym = std::make_unique<Paym>(InIt::theset.find(QStringLiteral("pay")), panel);
}

// The backpack and the shop come before the Esc handler, whose entries hold plain pointers to
// both. In Panels they are declared before it as well, so the handler is destroyed first.
void GameScene::createItemPanels()
{
    mPanels->backpack = std::make_unique<Backpack>(InIt::mCanvas);
    Backpack* pack = mPanels->backpack.get();
    InIt::Script_Backpack = pack;
    Main::Backpack_Layout = [pack] { pack->The_Layout(); };
    mPanels->shop = std::make_unique<Shop>(InIt::mudmain);
    InIt::Script_Shop = mPanels->shop.get();
    mPanels->strengthen = std::make_unique<Strengthen>(InIt::mCanvas);
    InIt::Script_Strengthen = mPanels->strengthen.get();
    Shop* shop = mPanels->shop.get();
    // Each entry pairs a node with the way to close it, and the order decides which goes first.
    // The purchase dialog stands before the shop, so with both open Esc closes the dialog and
    // leaves the shop. The backpack and shop close through their own Close(), and the dialog
    // through a click on its close button, so the handlers there run too.
    mPanels->itemEscape = std::make_unique<EscapeKey>(std::vector<EscapeKey::Panel>{
        {InIt::ye2, [] { InIt::ye2.setActive(false); }},
        {pack->mStore, [pack] { pack->mStore.setActive(false); }},
        {pack->mBackPack, [pack] { pack->Close(); }},
        {shop->mBuy, [shop] { shop->mBuyClose.click(); }},
        {shop->mShop, [shop] { shop->Close(); }},
    });
    createSocial();
}

void GameScene::createSocial()
{
    mPanels->friends = std::make_unique<Friend>();
    InIt::Script_Friend = mPanels->friends.get();
    mPanels->mail = std::make_unique<Mail>();
    InIt::Script_Mail = mPanels->mail.get();
    // Unlike friends and mail, the chat slider and the behaviours have no pointer in InIt; they
    // are reached only through mPanels.
    mPanels->chatSlid = std::make_unique<Chat_Slid>(InIt::liaotian_xin, InIt::liaotian_io);
    mPanels->behaviours = std::make_unique<Behaviours>(InIt::mCanvas);
}

// Works once, and only after a complete construction; later calls return at once. mPanels->main is
// set by then, since createPanels() makes it without a condition.
void GameScene::start()
{
    if (!mOk || mStarted)
        return;
    mStarted = true;
    InIt::Start(); // the emoji picker
    mPanels->main->Start();
    qCInfo(lcApp) << "game scene started";
}

// Takes the scene down from the outside in: pending work and frame callbacks first, then hooks and
// shared pointers, then the panels, and the scene file last. A new panel with a pointer in InIt
// needs its line here too, or that pointer would outlive the panel.
GameScene::~GameScene()
{
    mScope.cancelAll();
    auto& loop = ui::FrameLoop::instance();
    loop.setBeginOfFrame(nullptr);
    loop.setEndOfFrame(nullptr);
    // This hook holds the scene's own pointer, so it must not outlast the scene.
    InIt::Find_Script_Hook = nullptr;
    Main::Button_enenv = nullptr;
    ui::setClickObserver(nullptr);

    InIt::Script_Map = nullptr;
    InIt::script_interface = nullptr;
    InIt::Script_Figure = nullptr;
    InIt::Script_Meridians = nullptr;
    InIt::Script_Master = nullptr;
    InIt::Script_Skills = nullptr;
    InIt::Script_Score = nullptr;
    InIt::Script_Fight = nullptr;
    InIt::Script_Party = nullptr;
    InIt::Script_Pve = nullptr;
    InIt::Script_Fuben = nullptr;
    InIt::Script_HuoDong = nullptr;
    InIt::Script_Backpack = nullptr;
    InIt::Script_Shop = nullptr;
    InIt::Script_Strengthen = nullptr;
    Main::Backpack_Layout = nullptr;
    InIt::Script_Friend = nullptr;
    InIt::Script_Mail = nullptr;
    // The shared pointers are null by now, so code that runs while the panels are destroyed finds
    // null rather than a panel already gone. The scene file is still loaded at this point, as the
    // panels work on its nodes.
    mPanels.reset();
    InIt::Obtain(ui::Node()); // empties the registry
    // After a failed load the loop never got this window and there is no scene to unload.
    if (mOk) {
        loop.setWindow(nullptr);
        unloadSceneFile(mView);
    }
}

} // namespace app
