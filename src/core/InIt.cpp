/*
 * Binds the InIt registry to the nodes of a scene and runs what hangs on them: the typed-out text
 * and head choice of the new-character screen, the rising notice and the emoji buttons. Create
 * fills the registry before it calls the script hook, and Start builds the emoji list from nodes
 * Create found, so it has to come second. Typewriter threads never touch a node themselves; they
 * append actions to actionlist, whose order puts each character on screen before the closing step
 * opens the next panel.
 */
#include "core/InIt.h"

#include "core/Data.h"
#include "core/Emoji.h"
#include "core/GameDataManager.h"
#include "core/Log.h"
#include "ui/Announce.h"
#include "ui/Atlas.h"
#include "ui/WholeTokens.h"

#include <QDateTime>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The typewriter threads. Their pause ends early when the process shuts
// down, and the threads are joined then, before the queues they feed go away.
class Typewriters {
public:
    static Typewriters& instance()
    {
        static Typewriters t;
        return t;
    }
    ~Typewriters()
    {
        {
            // Set under the guard so that a thread between testing mStopping and falling asleep
            // cannot miss the wake-up.
            std::lock_guard lock(mGuard);
            mStopping = true;
        }
        mWake.notify_all();
        // Joined with the guard released, because a thread leaving pause() has to take it again.
        for (std::thread& t : mThreads)
            if (t.joinable())
                t.join();
    }
    void start(const QString& text)
    {
        std::lock_guard lock(mGuard);
        // The lambda holds its own copy of the text. A finished thread stays in the list until the
        // destructor joins it.
        mThreads.emplace_back([text] { InIt::Reg_Text(text); });
    }
    // False once shutting down.
    bool pause(int ms)
    {
        std::function<void(int)> injected;
        {
            std::unique_lock lock(mGuard);
            if (!mSleep) {
                mWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return mStopping; });
                return !mStopping;
            }
            // Copied out and called without the guard, so setSleep() and shutdown are not blocked
            // meanwhile. Shutdown does not cut an injected sleep short; it is noticed afterwards.
            injected = mSleep;
        }
        injected(ms);
        std::lock_guard lock(mGuard);
        return !mStopping;
    }
    void setSleep(std::function<void(int)> sleep)
    {
        std::lock_guard lock(mGuard);
        mSleep = std::move(sleep);
    }

private:
    std::mutex mGuard;
    std::condition_variable mWake;
    bool mStopping = false;
    std::function<void(int)> mSleep;
    std::vector<std::thread> mThreads;
};

constexpr int kTypewriterPauseMs = 250;

QString withoutClone(QString name)
{
    return name.remove(QStringLiteral("(Clone)"));
}

// Depth-first search for the last node named name under from.
ui::Node findDeep(const ui::Node& from, const QString& name)
{
    // Each later match overwrites the earlier one, and a match inside a child wins over the child
    // itself.
    ui::Node found;
    const QList<ui::Node> kids = from.children();
    for (const ui::Node& child : kids) {
        if (child.name() == name)
            found = child;
        if (ui::Node inner = findDeep(child, name))
            found = inner;
    }
    return found;
}

ui::Node lookUp(const ui::Node& root, const QString& path)
{
    if (path.isEmpty())
        return root;
    if (ui::Node exact = root.find(path))
        return exact;
    // Tolerate a panel laid out differently: the last step under the panel.
    const QStringList steps = path.split(QLatin1Char('/'));
    // With one or two steps the panel would be the very path that was just not found. For
    // "a/b/c/d" the search below takes the last "d" anywhere under "a/b".
    if (steps.size() < 3)
        return {};
    ui::Node panel = root.find(steps[0] + QLatin1Char('/') + steps[1]);
    return panel ? findDeep(panel, steps.last()) : ui::Node();
}

// Clones the picture button template once per picture of atlas into list.
void fillPictures(const QString& atlasName, const ui::Node& list, const std::function<void(const QString&)>& onPick)
{
    auto atlas = ui::Atlas::get(atlasName);
    if (!atlas || !InIt::liaotian_emoji || !list)
        return;
    for (const QString& picture : atlas->names()) {
        ui::Node button = ui::clone(InIt::liaotian_emoji, list);
        if (!button)
            continue;
        // Heads() destroys only active children, so a clone left inactive would survive the next
        // refill.
        button.setActive(true);
        button.setPicture(atlasName, picture);
        button.setName(picture);
        // The node keeps the full picture name, while the callback gets it without the suffix:
        // "3(Clone)" is picked as "3".
        const QString pick = withoutClone(picture);
        button.setClick([onPick, pick] { onPick(pick); });
    }
}

void appendToInput(ui::Node input, const QString& text)
{
    if (input)
        input.setText(input.text() + text);
}

} // namespace

const std::vector<InIt::RegistryEntry>& InIt::RegistryTable()
{
// Each registry line becomes its name, its path and the address of the InIt member, so Obtain()
// can assign the members in one loop.
#define JH_INIT_ENTRY(name, path) RegistryEntry{#name, path, &InIt::name},
    static const std::vector<RegistryEntry> table = {JH_INIT_REGISTRY(JH_INIT_ENTRY)};
#undef JH_INIT_ENTRY
    return table;
}

void InIt::Create(const ui::Node& sceneRoot)
{
    Obtain(sceneRoot);
    Find_Script();
    // Touch effects are on until the player switches them off.
    Data::Is_Effects = GameDataManager::GetBool(QStringLiteral("is_effect"), true);
}

void InIt::Start()
{
    Sprit_ui();
}

void InIt::Obtain(const ui::Node& sceneRoot)
{
    QStringList missing;
    // Every entry is overwritten, so a null root empties the whole registry, and does so without
    // the log line below.
    for (const RegistryEntry& entry : RegistryTable()) {
        *entry.node = sceneRoot ? lookUp(sceneRoot, QString::fromLatin1(entry.path)) : ui::Node();
        if (!*entry.node)
            missing << QString::fromLatin1(entry.name);
    }
    if (sceneRoot && !missing.isEmpty())
        qCDebug(lcCore).noquote() << missing.size() << "registry names without a node, first:"
                                  << QStringList(missing.mid(0, 5)).join(QLatin1Char(' '));
}

void InIt::Find_Script()
{
    if (Find_Script_Hook)
        Find_Script_Hook();
}

ui::Node InIt::Find_obj(const QString& id, const ui::Node& parent)
{
    return ui::findLastChild(parent, id);
}

void InIt::Set_Reg_Text_Sleep(std::function<void(int ms)> sleep)
{
    Typewriters::instance().setSleep(std::move(sleep));
}

void InIt::Reg_Text()
{
    Reg_Text(QString(Data::Data_str));
}

void InIt::Reg_Text(const QString& text)
{
    Typewriters& typewriters = Typewriters::instance();
    // Split by code point, not by QChar, so a character stored as a surrogate pair is appended
    // whole.
    for (const char32_t code : text.toUcs4()) {
        const QString ch = QString::fromUcs4(&code, 1);
        actionlist.Add([ch] {
            if (register_text)
                register_text.setText(register_text.text() + ch);
        });
        // The pause follows the last character too: 8 characters take about 2 seconds before the
        // closing step is queued. At shutdown that step is never queued.
        if (!typewriters.pause(kTypewriterPauseMs))
            return;
    }
    actionlist.Add([] {
        Data::Data_str.clear();
        // Read when the action runs, not when typing began. It is reset to 0 afterwards, so a
        // later text opens no panel unless a new value is set.
        switch (Data::Data_regs) {
        case 1:
            // Filled before it is shown, with the pictures for the current Data_gender.
            Heads();
            register_head.setActive(true);
            break;
        case 2:
            register_gender.setActive(true);
            break;
        case 3:
            register_into.setActive(true);
            break;
        default:
            break;
        }
        Data::Data_regs = 0;
    });
}

void InIt::Start_Reg_Text()
{
    Typewriters::instance().start(Data::Data_str);
}

void InIt::Heads()
{
    const ui::Node list = register_head.find(QStringLiteral("Viewport/Content"));
    if (!list)
        return;
    // A list of its own, so destroying children does not disturb the loop.
    const QList<ui::Node> kids = list.children();
    for (ui::Node child : kids) {
        if (child.activeSelf())
            child.destroy();
    }
    QString atlas;
    if (Data::Data_gender == QStringLiteral("女"))
        atlas = Data::Data_women;
    else if (Data::Data_gender == QStringLiteral("男"))
        atlas = Data::Data_men;
    // Any other gender text leaves the list emptied.
    if (atlas.isEmpty())
        return;
    fillPictures(atlas, list, [](const QString& picture) {
        Data::Data_head = picture;
        register_head.setActive(false);
        register_name.setActive(true);
    });
}

void InIt::Rice(const QString& text)
{
    // Time and text are recorded even when the notice itself cannot be shown.
    Data::Data_rice_time = QDateTime::currentSecsSinceEpoch();
    Data::Data_rice_text = text;
    const ui::Node canvas = cameras.find(QStringLiteral("Canvas"));
    if (!textrise || !canvas)
        return;
    ui::Node notice = ui::clone(textrise, canvas);
    if (!notice)
        return;
    notice.setActive(true);
    notice.find(QStringLiteral("textrise")).setRichText(text);
    ui::announce(text);
}

void InIt::Sprit_ui()
{
    // The inputs show a readable label per emoji and delete it whole; the
    // game's tag replaces it when the line is sent (Emoji::ToTags).
    const ui::Node friendsInput = friends_exit.find(QStringLiteral("InputField"));
    for (const ui::Node& input : {liaotian_InputField, friendsInput})
        ui::KeepTokensWhole(input, Emoji::LabelPattern());
    // Nothing clears the list first, so a second call would add every picture again.
    fillPictures(QStringLiteral("emoji"), emojis, [](const QString& picture) {
        const QString label = Emoji::Label(picture);
        // Visibility is tested at the click, and the two tests are independent: with both panels
        // showing, both inputs get the label.
        if (liaotian.activeInHierarchy())
            appendToInput(liaotian_InputField, label);
        if (friends.activeInHierarchy())
            appendToInput(friends_exit.find(QStringLiteral("InputField")), label);
    });
}
