#pragma once
// The small reusable behaviours the game scene attaches to its nodes: the
// notice stack, clickable links of the output window and the room text, the
// main screen's slide-out command groups, the emoji picker's fitting grid,
// the drifting decoration, and the fold on a tap elsewhere of the character
// directory and the chat channel list.
#include "core/RunLan.h"
#include "ui/Disa.h"
#include "ui/Droplist.h"
#include "world/But_Send.h"
#include "world/Grid.h"
#include "world/Lock.h"
#include "world/Write.h"

#include <memory>
#include <vector>

class Behaviours {
public:
    // canvas: the game scene's "Canvas" (InIt::mCanvas). Sets InIt::Script_Write.
    explicit Behaviours(const ui::Node& canvas);
    ~Behaviours();
    Behaviours(const Behaviours&) = delete;
    Behaviours& operator=(const Behaviours&) = delete;

    Write* notices() const { return mWrite.get(); }
    const std::vector<std::unique_ptr<Lock>>& locks() const { return mLocks; }
    Grid* emojiGrid() const { return mEmojiGrid.get(); }
    Droplist* channels() const { return mChannels.get(); }

private:
    std::unique_ptr<Write> mWrite;
    std::vector<std::unique_ptr<Lock>> mLocks;
    std::vector<std::unique_ptr<But_Send>> mSends;
    std::unique_ptr<Grid> mEmojiGrid;
    std::unique_ptr<RunLan> mLan;
    std::unique_ptr<Disa> mDirectory;
    std::unique_ptr<Droplist> mChannels;
};
