#pragma once
// The payment panel of the game scene: an amount (typed, or set by a preset
// button named after its amount) and two pay buttons that open the
// provider's page for it through the platform bridge (Web_Url). The client
// does not learn the outcome; the game server tells the new balance.
#include "launch/PayOrder.h"
#include "ui/Node.h"

#include <QString>

class Paym {
public:
    // button: the payment control (its press opens the panel with the
    // amount 6). obj: the panel, with the amount input "input", the preset
    // buttons under "amounts", the pay buttons "AliPay" and "Wxpay" and its
    // "close".
    Paym(ui::Node button, ui::Node obj);

    void Open();
    void Pay(pay::Provider provider);

    ui::Node mButton, obj, input, mAliPay, mWxpay, mClose;
};
