// Writes the program's movie file to the path given as the only argument.
#include "tools/swf/help_movie.h"

#include <QSaveFile>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_movie <output.swf>\n");
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(swf::helpMovie()) < 0 || !file.commit()) {
        std::fprintf(stderr, "make_movie: cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
