// Saves the whole X screen as a PNG: screen_grab OUT.png [x y width height]
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Takes exactly one argument (the output path) or five (the path plus a rectangle); any other
    // count exits with 2.
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: screen_grab OUT.png [x y width height]\n");
        return 2;
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    // The rectangle values go through QString::toInt, so a non-numeric value becomes 0. Window id
    // 0 grabs the whole screen.
    QPixmap shot = argc == 6 ? screen->grabWindow(0, QString::fromLocal8Bit(argv[2]).toInt(),
                                                  QString::fromLocal8Bit(argv[3]).toInt(),
                                                  QString::fromLocal8Bit(argv[4]).toInt(),
                                                  QString::fromLocal8Bit(argv[5]).toInt())
                             : screen->grabWindow(0);
    // Exits with 1 when the grab is null or saving fails. PNG is forced whatever the file
    // extension.
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "screen_grab: could not grab or save the screen\n");
        return 1;
    }
    return 0;
}
