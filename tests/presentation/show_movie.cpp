// Shows a movie in the player at the size of the movie window's player area, 250 x 380, and
// prints the pairs it sends. For looking at movies by eye: show_movie [file.swf]
#include "presentation/flashplayer.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    presentation::prepareApplication();
    QApplication app(argc, argv);
    const QString movie = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                   : QDir(qEnvironmentVariable("IGRY_PROGRAM_DIR", app.applicationDirPath()))
                                         .filePath("справка.swf");
    presentation::FlashPlayer player;
    player.onFSCommand = [](const QString& command, const QString& args) {
        std::printf("%s %s\n", qPrintable(command), qPrintable(args));
        std::fflush(stdout);
    };
    player.setWindowTitle("show_movie");
    player.resize(250, 380);
    player.setMovie(movie);
    player.show();
    return app.exec();
}
