#include "world/Behaviours.h"

#include "core/InIt.h"
#include "protocol/Main.h"
#include "world/TextClick.h"

namespace {

// The slide-out groups of the main screen: owner button and group under the layout.
const char* const kGroups[][2] = {{"cmds", "cmds_group"}, {"jianghu", "jianghu_group"}};

} // namespace

Behaviours::Behaviours(const ui::Node& canvas)
{
    if (const ui::Node stack = canvas.find(QStringLiteral("Write1"))) {
        mWrite = std::make_unique<Write>(stack);
        InIt::Script_Write = mWrite.get();
    }

    Main::Line_Made = [](const ui::Node& line) { TextClick::Attach(line); };
    for (const ui::Node& line : InIt::xin.children())
        TextClick::Attach(line);
    for (const ui::Node& line : InIt::xin_pool.children())
        TextClick::Attach(line);
    if (InIt::room_rich)
        TextClick::Attach(InIt::room_rich);

    const ui::Node layout = InIt::mLayout;
    for (const auto& [owner, groupName] : kGroups) {
        const ui::Node button = layout.find(QString::fromLatin1(owner));
        const ui::Node group = layout.find(QString::fromLatin1(groupName));
        if (!button || !group)
            continue;
        mLocks.push_back(std::make_unique<Lock>(button, group));
        for (const ui::Node& command : group.children())
            if (command.has("cmd"))
                mSends.push_back(std::make_unique<But_Send>(command, command.get("cmd").toString()));
    }

    const ui::Node cells = InIt::emojis;
    const ui::Node view = InIt::emojis_main.find(QStringLiteral("Viewport"));
    if (view && cells)
        mEmojiGrid = std::make_unique<Grid>(cells, view, cells, 7, 0, 2);

    if (const ui::Node lan = InIt::mudmain.find(QStringLiteral("lan")))
        mLan = std::make_unique<RunLan>(lan);

    // The map opens the directory from the room title; it shrinks away on a press elsewhere.
    if (const ui::Node directory = InIt::mudmain.find(QStringLiteral("botton/npc")))
        mDirectory = std::make_unique<Disa>(directory);

    // The chat channel list opens from its dropdown; a press on the dropdown
    // itself is elsewhere too, so the same tap that folds it does not reopen it.
    const ui::Node dropdown = InIt::liaotian_Dropdown;
    if (const ui::Node list = dropdown.find(QStringLiteral("Dropdown List"))) {
        mChannels = std::make_unique<Droplist>(list);
        dropdown.setClick([this, list] {
            if (!list.activeSelf())
                mChannels->Open();
        });
    }
}

Behaviours::~Behaviours()
{
    Main::Line_Made = nullptr;
    if (InIt::Script_Write == mWrite.get())
        InIt::Script_Write = nullptr;
}
