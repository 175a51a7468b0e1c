// The timer control: it ticks on the UI thread while enabled, and only when a tick has
// something to do does it wake the program.
#include "runtime/controls.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <gtest/gtest.h>

namespace {

// Counts the timer events an object receives: each one is the program woken up.
class Wakes : public QObject {
public:
    explicit Wakes(QObject* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Timer)
            ++count;
        return false;
    }
};

void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(RuntimeTimer, OneWithoutAHandlerKeepsItsSettingsButNeverWakesTheProgram)
{
    QObject owner;
    rt::Timer idle(&owner), busy(&owner);
    const Wakes idleWakes(&idle);
    int ticks = 0;
    idle.interval(10).enabled(true);
    busy.interval(10).enabled(true).onTimer([&] { ++ticks; });

    runEventsFor(200);
    EXPECT_EQ(idleWakes.count, 0);
    EXPECT_GT(ticks, 5);
    EXPECT_TRUE(idle.enabled());
    EXPECT_EQ(idle.interval(), 10);

    // A handler given later starts it; taking it away makes it sleep again.
    int idleTicks = 0;
    idle.onTimer([&] { ++idleTicks; });
    runEventsFor(200);
    EXPECT_GT(idleTicks, 5);
    idle.onTimer({});
    const int wakesBefore = idleWakes.count;
    runEventsFor(100);
    EXPECT_EQ(idleWakes.count, wakesBefore);
    EXPECT_TRUE(idle.enabled());

    // Switched off, it does not tick, handler or not.
    busy.enabled(false);
    const int ticksBefore = ticks;
    runEventsFor(100);
    EXPECT_EQ(ticks, ticksBefore);
}

}  // namespace
