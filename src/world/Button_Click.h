#pragma once
// Sends a command line for a control of the scene (bound where it is made).
#include <QString>

class Button_Click {
public:
    static void Click_Send(const QString& cmd);
};
