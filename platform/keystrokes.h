// The classic keystroke notation: "+" Shift, "^" Ctrl, "%" Alt for the next key or for a
// group in parentheses (groups do not nest), "~" Enter, "{NAME}" a named key or a literal
// character ("{%}", "{{}"), "{KEY n}" the key n times. Every other character is typed as
// itself; an uppercase letter is its lowercase key with Shift.
#pragma once
#include <QList>
#include <QString>
#include <Qt>

namespace platform {

struct KeyStroke {
    Qt::KeyboardModifiers modifiers;  // of Shift, Control and Alt
    QString key;                      // X keysym name: "e", "F4", "Return", "percent", "U0436"
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

struct Keystrokes {
    QList<KeyStroke> strokes;
    QString error;  // why the notation is malformed; empty when it parsed
    bool ok() const { return error.isEmpty(); }
};

Keystrokes parseKeystrokes(const QString& notation);

// One stroke as a key sequence for libxdo: "ctrl+alt+shift+e".
QString xdoSequence(const KeyStroke& stroke);

}  // namespace platform
