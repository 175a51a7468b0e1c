#include "games/portraits/Form1.h"

#include "games/portraits/People.h"

void Form1::design()
{
    win().caption("Подсказка")
        .border(rt::Border::FixedSingle)
        .minButton(false)
        .maxButton(false)
        .startUp(rt::StartUp::WindowsDefault)
        .clientSize(8445, 5940)
        .back(rt::darkGreen)
        .icon(":/Form1/hint.ico");

    // Windowless items from the back to the front.
    Image1 = add<rt::Image>(3120, 3720, 2040, 1920).stretch(true).picture(":/Form1/emblem.gif");

    // The name lines in the alphabetical order of the surnames, down the first column, then
    // the second, then the third. The second line of the first column is Label3, the others
    // are Label2(0) to Label2(13) in turn.
    constexpr double columnLeft[] = {360, 3120, 5880};
    constexpr double rowTop[] = {1080, 1560, 2040, 2520, 3000};
    constexpr int rows = 5;
    const auto order = alphabeticalOrder();
    for (int k = 0; k < PeopleCount; ++k) {
        rt::Label& line = add<rt::Label>(columnLeft[k / rows], rowTop[k % rows], 2415, 255)
                              .caption(person(order[size_t(k)]).hintLine)
                              .back(rt::orange)
                              .fore(rt::sysHighlightText);
        if (k == 1)
            Label3 = line;
        else
            Label2.set(k == 0 ? 0 : k - 1, line);
    }

    Label1 = add<rt::Label>(240, 600, 7935, 255)
                 .caption("При написании  программы использовались следующие фамилии известных людей России, а именно:")
                 .transparent(true)
                 .fore(rt::white);
}
