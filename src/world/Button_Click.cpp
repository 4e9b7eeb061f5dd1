/*
 * Passes a control's command line on to Main::Send unchanged.
 */
#include "world/Button_Click.h"

#include "protocol/Main.h"

void Button_Click::Click_Send(const QString& cmd)
{
    Main::Send(cmd);
}
