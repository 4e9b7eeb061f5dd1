#pragma once
// The event panel: the current events ("huodong"), each with the server's
// buttons; a button sends its command unchanged and closes the window when
// its "is_close" is "1". A row shows its title and time; a tap on them
// opens its text and buttons, which fold away on a release elsewhere.
//
// Scene use: create one HuoDong on the canvas child "HuoDong" after
// InIt::Create and set InIt::Script_HuoDong.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/HD_Close.h"
#include "ui/Node.h"

#include <memory>
#include <vector>

class HuoDong {
public:
    explicit HuoDong(const ui::Node& window);
    HuoDong(const HuoDong&) = delete;
    HuoDong& operator=(const HuoDong&) = delete;

    void The_HuoDong(const Json& all_data);

    ui::Node mWindow, mClose, mItem, mBut, mContent;
    const std::vector<std::unique_ptr<HD_Close>>& Entries() const { return mEntries; }

private:
    void Clear_Rows();
    void OnHuoDong(const Handler::Args& a) { The_HuoDong(a.Value()); }
    std::vector<std::unique_ptr<HD_Close>> mEntries;
    Handlers mHandlers;
};
