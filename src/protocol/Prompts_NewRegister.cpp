// The new-character screen's server steps ("new_register"): 1 opens the
// screen (the dispatcher has already started typing the opening text), 2
// closes the name entry and types the naming text.
#include "protocol/Prompts.h"

#include "core/Data.h"
#include "core/InIt.h"

void Prompts::New_Register(std::int64_t step)
{
    if (step == 1) {
        InIt::register_.setActive(true);
    } else if (step == 2) {
        InIt::register_name.setActive(false);
        Data::Data_regs = 3; // the entry button follows the text
        Data::Data_str = QStringLiteral("你被命名为") + Data::Data_name + QStringLiteral("。\n十六年后。。。");
        InIt::Start_Reg_Text();
    }
}
