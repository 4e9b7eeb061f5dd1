#pragma once
// The instance panel: the list of instances ("fuben_list") and the chosen
// one's details with its enter button ("fuben_data"). Every command comes
// from the server inside those messages and goes back unchanged.
//
// Scene use: create one Fuben on the canvas after InIt::Create and set
// InIt::Script_Fuben.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"

class Fuben {
public:
    explicit Fuben(const ui::Node& canvas);
    Fuben(const Fuben&) = delete;
    Fuben& operator=(const Fuben&) = delete;

    void Set_List(const Json& list);
    void Set_Data(const Json& data);
    // Hides the window, shows the main layout, empties the list.
    void Close();

    ui::Node mFuben, mClose, mList, mItem, mDesc, mGet, mCount, mEnter;

private:
    void OnList(const Handler::Args& a) { Set_List(a.Value()); }
    void OnData(const Handler::Args& a) { Set_Data(a.Value()); }
    Handlers mHandlers;
};
