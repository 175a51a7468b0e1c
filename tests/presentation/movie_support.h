// Shared by the movie tests: what a movie sends, and how long to wait for the player.
#pragma once
#include <QSize>
#include <QString>
#include <utility>

using Pair = std::pair<QString, QString>;

// Starting QtWebEngine and Ruffle takes a few seconds, more under the sanitizers.
constexpr int loadLimitMs = 60000;

// The movie window's player area, 3750 x 5700 twips, at 96 DPI.
constexpr QSize playerArea{250, 380};

// The text of the program's notice for a movie that cannot be played, when that notice is what
// the user sees in the middle of the window; otherwise the empty text. A script for the page.
constexpr const char* noticeOnTopScript =
    "(() => { const top = document.elementFromPoint(125, 125);"
    " return top && top.id === 'notice' ? top.textContent : ''; })()";
inline const QString noticeText = QStringLiteral("Ролик не удаётся показать: файла нет или он повреждён.");
