// Quiz windows with scripted dialogs and a generator that the tests seed themselves.
#pragma once
#include "forms_fixture.h"
#include "games/portraits/Form1.h"
#include "games/portraits/frm2.h"
#include "runtime/basic.h"

class QuizTest : public FormsTest {
protected:
    void SetUp() override
    {
        rt::setApplicationTitle("Игры");
        rt::onRandomize([this] { ++reseeds; });
        rt::randomize(0.5f);
    }
    void TearDown() override
    {
        FormsTest::TearDown();
        rt::onRandomize({});
    }

    // As the frame's menu opens it.
    template <class T = frm2>
    static T& open()
    {
        T& f = rt::New<T>();
        f.Load();
        f.Show();
        return f;
    }

    static QRect px(double left, double top, double width, double height) { return rt::pxRect(left, top, width, height); }

    int reseeds = 0;
};
