#pragma once
// Qt's animations (the toolkit's tweens) driven by hand instead of by the
// wall clock, so a test steps them with its frames.
#include <QAnimationDriver>
#include <QCoreApplication>

namespace jhtest {

class StepDriver : public QAnimationDriver {
public:
    qint64 elapsed() const override { return mTime; }
    void advanceBy(int ms)
    {
        QCoreApplication::processEvents(); // newly started animations register in queued calls
        mTime += ms;
        advance();
    }

private:
    qint64 mTime = 0;
};

} // namespace jhtest
