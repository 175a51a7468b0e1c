// Window tests of the arithmetic game: fresh settings, a fixed random sequence, and a plain
// window that stands for the frame and for the other activities' windows.
#pragma once
#include "forms_fixture.h"
#include "games/arithmetic/Module4.h"
#include "games/arithmetic/frmGame1.h"
#include "games/arithmetic/frmMair1.h"
#include "games/arithmetic/frmSettings.h"
#include "runtime/basic.h"
#include "runtime/controls.h"

// A window that logs its closing step.
class Other : public rt::Form {
public:
    static inline std::vector<QString> closed;
    QString name;
    void Form_Unload(int16_t&) override { closed.push_back(name); }

protected:
    void design() override { win().caption(name).clientSize(2000, 1000); }
};

class ArithmeticTest : public FormsTest {
protected:
    void SetUp() override
    {
        Module4::Action = 0;
        Module4::Speed = 0;
        Other::closed.clear();
        rt::setApplicationTitle("Игры");
        rt::randomize(1.0f);
    }

    static Other& other(const QString& name)
    {
        Other& o = rt::New<Other>();
        o.name = name;
        o.Show();
        return o;
    }

    // A start dialog as the frame's menu opens it.
    static frmMair1& menuDialog()
    {
        frmMair1& d = rt::New<frmMair1>();
        d.Load();
        d.Show();
        return d;
    }

    // The names of the loaded windows, in the order of the list.
    static std::vector<QString> loaded()
    {
        std::vector<QString> v;
        for (int i = 0; i < rt::formsCount(); ++i)
            v.push_back(rt::formsItem(i)->win().caption());
        return v;
    }
};
