// Writes the application icon as PNGs for the hicolor theme: <out>/<N>x<N>/apps/<name>.png.
#include "shell/app_icon.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    // Exit code 2 marks a usage error, kept apart from 1 for a failed write.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER ICON_NAME\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // %1 is filled first, then both %2 take the size: out "/tmp/i" at 48 gives
        // "/tmp/i/48x48/apps".
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        // mkpath also succeeds on an existing folder; the first failure stops the loop, with the
        // smaller sizes already written.
        if (!QDir().mkpath(folder) || !DrawAppIcon(size).save(folder + QLatin1Char('/') + name + ".png")) {
            std::fprintf(stderr, "cannot write the %dx%d icon into %s\n", size, size, argv[1]);
            return 1;
        }
    }
    return 0;
}
