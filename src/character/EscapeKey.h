#pragma once
// Desktop habit: Esc closes the topmost open panel of a list (front first).
// A panel that is not shown is passed over; with none shown the key goes on
// to whoever else wants it.
#include "ui/Node.h"

#include <QObject>
#include <functional>
#include <vector>

class EscapeKey : public QObject {
public:
    struct Panel {
        ui::Node node;               // open while shown
        std::function<void()> close; // what its close button does
    };
    explicit EscapeKey(std::vector<Panel> frontToBack); // watches the application's windows
    ~EscapeKey() override;

    // Closes the front panel that is open; false when none is.
    bool CloseTop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<Panel> mPanels;
};
