/*
 * Ties a press of the button to sending the stored command.
 */
#include "world/But_Send.h"

#include "world/Button_Click.h"

But_Send::But_Send(const ui::Node& button, const QString& command) : cmd(command)
{
    // The handler reads cmd through this object, so the object must live as long as the button can
    // be pressed.
    button.setClick([this] { Button_Click::Click_Send(cmd); });
}
