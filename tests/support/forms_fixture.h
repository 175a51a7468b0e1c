// Window tests: scripted dialogs, a fresh runtime for every test, and keys sent the way the
// keyboard sends them (to the window, which hands them to its focused control).
#pragma once
#include "runtime/canvas.h"
#include "runtime/dialogs.h"
#include "runtime/forms.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>
#include <gtest/gtest.h>

class FormsTest : public ::testing::Test {
protected:
    void TearDown() override { rt::resetForTests(); }

    // Deletes what the runtime has let go of (closed windows, their forms).
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static void key(rt::Form& f, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {},
                    quint32 scanCode = 0)
    {
        QWindow* w = f.win().windowHandle();
        ASSERT_NE(w, nullptr) << "the form is not shown";
        QKeyEvent press(QEvent::KeyPress, k, mods, scanCode, 0, 0, text);
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods, scanCode, 0, 0, text);
        if (f.isLoaded())
            QCoreApplication::sendEvent(w, &release);
    }

    rt::ScriptDialogs dialogs;
};
