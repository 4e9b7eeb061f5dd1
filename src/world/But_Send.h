#pragma once
// A button that sends one fixed command line when pressed.
#include "ui/Node.h"

class But_Send {
public:
    But_Send(const ui::Node& button, const QString& cmd);

    QString cmd;
};
