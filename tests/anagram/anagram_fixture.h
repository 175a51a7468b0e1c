// The anagram window with a fixed date, a seeded random generator and scripted dialogs.
#pragma once
#include "forms_fixture.h"
#include "games/anagram/frmAnam.h"
#include "runtime/basic.h"

class AnagramTest : public FormsTest {
protected:
    void SetUp() override
    {
        rt::setApplicationTitle("Игры");
        frmAnam::services.today = [] { return QDate(2024, 12, 2); };   // a Monday
        rt::onRandomize([this] { ++reseeds; });   // the tests seed the generator themselves
        rt::randomize(0.25f);
    }
    void TearDown() override
    {
        FormsTest::TearDown();
        frmAnam::services = {};
        rt::onRandomize({});
    }

    static frmAnam& open()
    {
        frmAnam& f = rt::New<frmAnam>();
        f.Load();
        f.Show();
        f.win().grab();   // its first display
        return f;
    }

    int reseeds = 0;
};
