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

protected:
    // Qt counts from each start of the driver (it stops while no animation
    // runs): a clock that went on would make a new animation jump ahead.
    void start() override
    {
        mTime = 0;
        QAnimationDriver::start();
    }

private:
    qint64 mTime = 0;
};

} // namespace jhtest
