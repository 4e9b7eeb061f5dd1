#pragma once
// The phone binding dialog of the game scene: binds a phone number to the
// logged-in account, or moves the binding to a new number, confirmed by a
// code sent to the bound number (when there is one) and one sent to the new
// number. Opened from the settings panel (Set_Show).
#include "ui/Node.h"
#include "ui/Task.h"

#include <QString>
#include <QUrl>

class Phone {
public:
    // popup: the dialog, with its close button, status text, number input,
    // the two code rows (each an input and a code button) and the bind button.
    explicit Phone(ui::Node popup);

    void Set_Show();
    // type 1: the code to the bound number; 2: the code to the new number.
    ui::Task Get_Code(QUrl url, int type);
    ui::Task The_Phone(QUrl url);
    ui::Task Code_Wait(ui::Node button);

    ui::Node mPopup, mClose, mPhoneText, mPhone, mCode1Obj, mCode1, mCode2, mGet1, mGet2, mSend;
    QString mCode1Key, mCode2Key;

private:
    void Get1();
    void Get2();
    void Bind();
    void ShowBound();
};
