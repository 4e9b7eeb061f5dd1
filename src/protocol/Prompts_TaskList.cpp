// The task list ("task"): one row per task, with a sweep button for the
// tasks that can be swept.
#include "protocol/Prompts.h"

#include "core/InIt.h"
#include "protocol/Main.h"
#include "protocol/PromptFields.h"

void Prompts::Task(const Json& tasks)
{
    Main::Destroy_all(InIt::task_list);
    InIt::task.setActive(true);
    for (const Json& task : prompt::needArray(tasks)) {
        const QString title = prompt::needText(task, "title");
        const QString msg = prompt::needText(task, "msg");
        const bool sweeps = json::text(task, "is_saodang") == "1";
        ui::Node row = ui::clone(InIt::task_item, InIt::task_list);
        row.find(QStringLiteral("text")).setRichText(msg);
        row.find(QStringLiteral("title")).setRichText(title);
        const ui::Node sweep = row.find(QStringLiteral("title/Button"));
        sweep.setActive(sweeps);
        if (sweeps)
            sweep.setClick([title] { Main::Send(QStringLiteral("saodang ") + title); });
        row.setActive(true);
    }
}
