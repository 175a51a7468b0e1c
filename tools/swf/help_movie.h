// The program's movie file "справка.swf": a short presentation of the program
// with the buttons that drive its movie window.
#pragma once
#include <QByteArray>
#include <QRectF>
#include <span>

namespace swf {

// Where a button of the help movie lies on the stage, in pixels, and the
// fscommand pair it sends.
struct ButtonSpot {
    const char* command;
    const char* args;
    QRectF px;
};

// The six buttons, all inside the part of the stage that the window shows.
std::span<const ButtonSpot> helpMovieButtons();

QByteArray helpMovie();

}  // namespace swf
