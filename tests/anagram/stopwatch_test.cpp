// The anagram window's stopwatch, driven by firing its timer, and its date panel.
#include "anagram_fixture.h"

#include <QApplication>

namespace {

class Stopwatch : public AnagramTest {
protected:
    static bool lampLit(frmAnam& f)
    {
        // The lamp is two shapes that must switch together; a mismatch fails the test but still
        // returns the state of Shape1.
        EXPECT_EQ(f.Shape1->visible(), f.Shape2->visible());
        return f.Shape1->visible();
    }
    static void set(frmAnam& f, int16_t h, int16_t m, int16_t s)
    {
        // Sets the time that the next tick counts on from, so a test reaches a late hour without
        // firing all the way to it.
        f.Hours = h;
        f.Minutes = m;
        f.Seconds = s;
    }
};

// Counts the window's paints.
struct PaintCounter : frmAnam {
    int paints = 0;
    void Form_Paint() override
    {
        ++paints;
        // The form's own painting still runs, so its effect on the time is tested along with the
        // count.
        frmAnam::Form_Paint();
    }
};

TEST_F(Stopwatch, ANewWindowIsStoppedAndShowsZeroFromItsFirstDisplay)
{
    frmAnam& f = open();
    EXPECT_EQ(f.Label3->caption(), "00:00:00");
    EXPECT_EQ(f.Label1->caption(), "");
    EXPECT_EQ(f.Command1->caption(), "Старт");
    EXPECT_FALSE(lampLit(f));
    EXPECT_EQ(f.Timer1->interval(), 1000);
    EXPECT_FALSE(f.Timer1->isActive());
    const QFont big = f.Label3->font();
    EXPECT_EQ(big.pointSizeF(), 20);
    EXPECT_TRUE(big.bold());
    EXPECT_EQ(big.family(), f.Label1->font().family());   // the design's face
}

TEST_F(Stopwatch, StartAndStop)
{
    frmAnam& f = open();
    f.Command1->click();
    // A start moves the time from Label3 to Label1 and sets Label3 to zero; here the time moved is
    // the initial 00:00:00.
    EXPECT_EQ(f.Label1->caption(), "00:00:00");
    EXPECT_EQ(f.Label3->caption(), "00:00:00");
    EXPECT_EQ(f.Command1->caption(), QString("C") + "топ");   // a Latin C
    EXPECT_TRUE(lampLit(f));
    EXPECT_TRUE(f.Timer1->isActive());
    f.Timer1->fire();
    EXPECT_EQ(f.Label3->caption(), "00:00:01");
    // 1 + 64 ticks are 65 seconds, which is 00:01:05.
    for (int i = 0; i < 64; ++i)
        f.Timer1->fire();
    EXPECT_EQ(f.Label3->caption(), "00:01:05");

    f.Command1->click();
    // A stop leaves both times alone; the move to Label1 waits for the next start.
    EXPECT_EQ(f.Label3->caption(), "00:01:05");
    EXPECT_EQ(f.Label1->caption(), "00:00:00");
    EXPECT_EQ(f.Command1->caption(), "Старт");
    EXPECT_FALSE(lampLit(f));
    EXPECT_FALSE(f.Timer1->isActive());

    f.Command1->click();
    EXPECT_EQ(f.Label1->caption(), "00:01:05");
    EXPECT_EQ(f.Label3->caption(), "00:00:00");
    f.Command1->click();   // stopped within the first second
    EXPECT_EQ(f.Label3->caption(), "00:00:00");
    EXPECT_EQ(f.Label1->caption(), "00:01:05");
}

TEST_F(Stopwatch, TheTickCarriesSecondsIntoMinutesAndHours)
{
    // h, m and s are the time before one tick. Hours neither wrap at 24 nor stay at two digits:
    // 99:59:59 becomes 100:00:00. The last case reaches 32767, the largest int16_t.
    struct Case {
        int16_t h, m, s;
        const char* after;
    } cases[] = {
        {0, 0, 58, "00:00:59"},       {0, 0, 59, "00:01:00"},       {0, 59, 59, "01:00:00"},
        {23, 59, 59, "24:00:00"},     {99, 59, 59, "100:00:00"},    {32766, 59, 59, "32767:00:00"},
    };
    frmAnam& f = open();
    f.Command1->click();
    // One running window serves all the cases, as set() overwrites the time that the case before
    // left.
    for (const Case& c : cases) {
        set(f, c.h, c.m, c.s);
        f.Timer1->fire();
        EXPECT_EQ(f.Label3->caption(), c.after);
    }
}

TEST_F(Stopwatch, TheLampIsLitInTheFirstHalfOfEveryMinute)
{
    frmAnam& f = open();
    f.Command1->click();
    // The lamp is put into a known state before each tick. Where the tick must switch it,
    // litBefore is the opposite of litAfter, so a tick that does nothing fails. Second 30 is tried
    // from both states to show that it leaves the lamp alone.
    struct Case {
        int16_t before;
        bool litBefore, litAfter;
    } cases[] = {
        {28, false, true},   // second 29: lit
        {29, true, true},    // second 30: as it was
        {29, false, false},
        {30, true, false},   // second 31: dark
        {59, false, true},   // second 0: lit
    };
    for (const Case& c : cases) {
        set(f, 0, 5, c.before);
        f.Shape1->visible(c.litBefore);
        f.Shape2->visible(c.litBefore);
        f.Timer1->fire();
        EXPECT_EQ(lampLit(f), c.litAfter) << "after second " << c.before;
    }
}

TEST_F(Stopwatch, AtTheLastHourItStopsAndKeepsShowingIt)
{
    frmAnam& f = open();
    f.Command1->click();
    set(f, 32767, 59, 58);
    f.Timer1->fire();
    EXPECT_EQ(f.Label3->caption(), "32767:59:59");
    // One second more would need hour 32768, which an int16_t cannot hold. The second of these
    // ticks checks that the time stays put once the limit is met.
    f.Timer1->fire();
    f.Timer1->fire();
    EXPECT_EQ(f.Label3->caption(), "32767:59:59");
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.Command1->caption(), "Старт");
    EXPECT_FALSE(lampLit(f));
    f.Command1->click();   // and starts afresh
    EXPECT_EQ(f.Label1->caption(), "32767:59:59");
    EXPECT_EQ(f.Label3->caption(), "00:00:00");
}

TEST_F(Stopwatch, APaintNeverChangesTheTimeNorPaintsAgain)
{
    // open() makes a plain frmAnam, so the counting form is created here.
    auto& f = rt::New<PaintCounter>();
    f.Show();
    f.Command1->click();
    for (int i = 0; i < 5; ++i)
        f.Timer1->fire();
    f.win().grab();
    EXPECT_GT(f.paints, 0);
    EXPECT_EQ(f.Label3->caption(), "00:00:05");
    f.Command1->click();   // stopped: a paint keeps the stopped time
    f.win().repaint();
    QApplication::processEvents();
    EXPECT_EQ(f.Label3->caption(), "00:00:05");
    // The variable is checked besides the caption, so a paint that counted on without showing it
    // would be found.
    EXPECT_EQ(f.Seconds, 5);
    // If painting changed a control, that would ask for another paint, and the count would go on
    // rising through these rounds.
    const int settled = f.paints;
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(f.paints, settled);
}

// ---- the date panel

struct DateCase {
    QDate date;
    QLocale locale;
    const char *day, *month, *year, *weekday;
};

class DatePanel : public AnagramTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DatePanel, ShowsTheDayOfItsLoading)
{
    const DateCase& c = GetParam();
    int readings = 0;
    // Both services must be set before open(), within which the captions are filled. The count
    // covers loading, showing and the first display together: one reading of the date in all.
    frmAnam::services.today = [&] { ++readings; return c.date; };
    frmAnam::services.locale = [&] { return c.locale; };
    frmAnam& f = open();
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(f.Label6->caption(), c.day);
    EXPECT_EQ(f.Label7->caption(), c.month);
    EXPECT_EQ(f.Label8->caption(), c.year);
    EXPECT_EQ(f.Label9->caption(), c.weekday);
}

// Monday is day 1 of the Russian week but day 2 of the US one, so a weekday name taken from a
// number counted from the wrong day would be off in at least one case.
INSTANTIATE_TEST_SUITE_P(
    FixedDates, DatePanel,
    ::testing::Values(
        // Mondays, in a week that starts on Monday and in one that starts on Sunday.
        DateCase{QDate(2024, 12, 2), QLocale(QLocale::Russian), "2", "декабрь", "2024", "понедельник"},
        DateCase{QDate(2023, 6, 5), QLocale(QLocale::English, QLocale::UnitedStates), "5", "June", "2023", "Monday"}));

// Checks the premise of the two cases above: if both weeks started on the same day, they would no
// longer tell the two ways of counting apart. The suite has its own name because GoogleTest does
// not let tests with different fixture classes share one.
TEST(DatePanelLocales, TheirWeeksStartOnDifferentDays)
{
    EXPECT_EQ(QLocale(QLocale::Russian).firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(QLocale(QLocale::English, QLocale::UnitedStates).firstDayOfWeek(), Qt::Sunday);
}

}  // namespace
