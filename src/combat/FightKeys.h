#pragma once
// Desktop keys of the fight screen: 1-9 press the skill buttons in order
// and Esc presses the flee-or-leave button, the same path as a tap. Only
// while the screen shows; keys typed into a text field are left alone.
#include <QObject>

class Fight;
class QKeyEvent;

class FightKeys : public QObject {
public:
    explicit FightKeys(Fight* fight); // watches the application's windows
    ~FightKeys() override;

    // The skill index (0-8) of a key, -1 for other keys.
    static int SkillIndex(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Fight* mFight;
};
