// Shared by the movie tests: what a movie sends, and how long to wait for the player.
#pragma once
#include <QString>
#include <utility>

using Pair = std::pair<QString, QString>;

// Starting QtWebEngine and Ruffle takes a few seconds, more under the sanitizers.
constexpr int loadLimitMs = 60000;
