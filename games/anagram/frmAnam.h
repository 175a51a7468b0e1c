// The anagram window: the first player hides a word, the window scatters its letters over a
// row of fifteen letter buttons, the second player clicks them back into order and checks.
// Beside the game the window carries a stopwatch and a panel with today's date.
#pragma once
#include "runtime/basic.h"
#include "runtime/controls.h"
#include "runtime/forms.h"

#include <QDate>
#include <QLocale>
#include <array>
#include <functional>

class frmAnam : public rt::Form {
public:
    // ---- the word game
    rt::Ctl<rt::TextBox> txtСлово{this};
    rt::Ctl<rt::Label> lblЗагадай{this};
    rt::Ctl<rt::CommandButton> cmdАнаграмма{this};
    rt::CtlArray<rt::CheckBox> chk{this};   // the letter buttons 1 to 15
    rt::Ctl<rt::Label> Lbl{this};
    rt::Ctl<rt::TextBox> txtОтвет{this};
    rt::Ctl<rt::CommandButton> cmdПроверка{this};
    rt::Ctl<rt::CommandButton> cmdНовоеСлово{this};
    rt::Ctl<rt::CommandButton> cmdВыход{this};
    rt::Ctl<rt::CheckBox> Check4{this};
    rt::CtlArray<rt::Shape> Shape5{this};
    rt::Ctl<rt::Line> Line1{this};
    rt::Ctl<rt::Line> Line2{this};
    rt::Ctl<rt::Frame> Frame2{this};
    rt::Ctl<rt::Image> Image1{this};
    rt::Ctl<rt::Frame> Frame3{this};
    rt::Ctl<rt::Image> Image2{this};
    rt::Ctl<rt::Label> Label4{this};
    rt::Ctl<rt::Label> Label5{this};

    // ---- the stopwatch
    rt::Ctl<rt::Shape> Shape3{this};
    rt::Ctl<rt::Label> Label2{this};
    rt::Ctl<rt::Label> Label1{this};   // the previous result
    rt::Ctl<rt::Label> Label3{this};   // the running time
    rt::Ctl<rt::CommandButton> Command1{this};
    rt::Ctl<rt::Shape> Shape2{this};   // the lamp's highlight, behind its body
    rt::Ctl<rt::Shape> Shape1{this};   // the lamp's body
    rt::Ctl<rt::Timer> Timer1{this};

    // ---- the date panel
    rt::Ctl<rt::Frame> Frame1{this};
    rt::CtlArray<rt::Shape> Shape4{this};
    rt::Ctl<rt::Label> Label6{this};   // day
    rt::Ctl<rt::Label> Label7{this};   // month
    rt::Ctl<rt::Label> Label8{this};   // year
    rt::Ctl<rt::Label> Label9{this};   // weekday

    // The stopwatch's counters.
    int16_t Hours = 0;
    int16_t Minutes = 0;
    int16_t Seconds = 0;

    // Writes the counters' time into Label3.
    void ShowTime();

    // The locale that names months and weekdays: the system's, or Russian, the program's
    // language, where the system's names no language (C, POSIX).
    static QLocale namesLocale();

    // What the window takes from the system: today's date and the locale that names months
    // and weekdays. Tests replace them.
    struct Services {
        std::function<QDate()> today = &QDate::currentDate;
        std::function<QLocale()> locale = &frmAnam::namesLocale;
    };
    static Services services;

    static constexpr int LetterCount = 15;

    void Form_Initialize() override;
    void Form_Load() override;
    void Form_Paint() override;

protected:
    void design() override;

private:
    void Check4_Click();
    void chk_Click(int16_t Index);
    void cmdАнаграмма_Click();
    void cmdПроверка_Click();
    void cmdНовоеСлово_Click();
    void cmdВыход_Click();
    void Command1_Click();
    void Timer1_Timer();

    void stopwatchStart();
    void stopwatchStop();
    void lamp(bool lit);
    // The letters of a text without the one at 1-based position pos.
    static QStringList RemoveCharAt(const QStringList& text, int16_t pos);

    // The word game's state.
    QString PlayerName;
    QString SecretWord;
    int16_t WordLength = 0;
    std::array<QString, LetterCount + 1> Letters;   // entries 1 to 15
    QString AnswerText;
};
