#pragma once
// Desktop walking: the numeric keypad's eight directions and the arrow keys
// send direction commands (a key press stops a running walk first). Keys
// typed into a text field are left alone.
#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;

class MapKeys : public QObject {
public:
    using StepFn = std::function<void(const QString& direction)>;
    explicit MapKeys(StepFn step); // watches the application's windows
    ~MapKeys() override;

    // The direction command of a key press, or "" for other keys.
    static QString Direction(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StepFn mStep;
};
