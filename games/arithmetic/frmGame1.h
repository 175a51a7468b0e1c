// The arithmetic game window: examples fall down four columns into their buckets; the player
// types the answers. Only its shared instance is used; its state lives until the program ends.
#pragma once
#include "runtime/controls.h"
#include "runtime/forms.h"

#include <array>

class frmGame1 : public rt::Form {
public:
    rt::Ctl<rt::CheckBox> Check1{this};
    rt::CtlArray<rt::Frame> Frame1{this};
    rt::Ctl<rt::Image> Image1{this};
    rt::Ctl<rt::Image> Image2{this};
    rt::Ctl<rt::Image> Image3{this};
    rt::Ctl<rt::Image> Image4{this};
    rt::Ctl<rt::Label> Label1{this};
    rt::CtlArray<rt::Label> Label2{this};
    rt::Ctl<rt::Label> Label3{this};
    rt::Ctl<rt::Label> Label4{this};
    rt::Ctl<rt::Timer> Timer1{this};

    static const QString welcome;   // the greeting after the player's name

    // The window's state. Coordinates are in drawing units; the load step resets only InFlight,
    // Row, LandingRow, LandedCount and the colours.
    QString PlayerName;
    int16_t CurrentOp = 0;   // 1 +, 2 -, 3 x, 4 :
    int16_t OperandA = 0, OperandB = 0, Answer = 0;
    QString OpSign;
    int16_t Column = 0, PrevColumn = 0;   // 0 to 3, left to right
    int16_t Row = 0;                       // the row of the example's next drawing
    int16_t InFlight = 0;                  // 1 while an example falls
    std::array<int16_t, 5> LandingRow{};   // by Column + 1 (1 to 4): the row of the next landing
    std::array<int16_t, 5> LandedCount{};  // by Column + 1: examples landed in the bucket
    rt::Colour ClrWhite = 0, ClrBlack = 0, ClrRed = 0, ClrGreen = 0, ClrBlue = 0, ClrYellow = 0;
    int16_t BoxLeft = 0, BoxRight = 0, BoxTop = 0, BoxBottom = 0;
    QString TypedText;
    // 50 points a hit over the whole run; 32 bits, so that it counts on past 655 hits.
    int32_t Score = 0;

    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

protected:
    void design() override;

private:
    void Timer1_Timer();
    void Check1_Click();

    bool newExample();   // false when the game is over
    void chooseOperation();
    void drawOperands();
    void drawExample();
    void placeBox();
    void gameOver();
    void hit();
    int landedInAll() const;
};
