#pragma once
// The strengthening tab of the character panel: per equipment location its
// bonus and level, a strengthen command when a location is chosen, and the
// server's strengthening log (the last nine lines).
//
// Scene use: create one Strengthen on InIt::mCanvas after InIt::Create and
// set InIt::Script_Strengthen. Switching the tab on sends "strengthen"
// (the character panel's job).
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <QString>

class Strengthen {
public:
    enum TYPESTRENGTHEN { kStrengthen = 0 };
    static constexpr int kLogLines = 9;

    explicit Strengthen(const ui::Node& component);
    Strengthen(const Strengthen&) = delete;
    Strengthen& operator=(const Strengthen&) = delete;

    void StrengThen_Data(const Json& data);
    // Toggle obj sends str each time it is switched on.
    void Button_Send(const ui::Node& obj, const QString& str);
    void Set_StrengThen_Active(TYPESTRENGTHEN key, bool k);
    // One line of the log (the "write_qhua" message).
    void Write(const QString& line);

    ui::Node mStrengThen, mStrengThenPeoPle, mMessageMain, mMessage;

private:
    void onStrengthen(const Handler::Args& a);
    void onWrite(const Handler::Args& a);

    Handlers mHandlers;
};
