// vexa_screenshot OUT.png: grabs the X screen and saves the part that windows cover
// (the virtual display's root stays black), so a headless run of the demo leaves a
// picture of its main window.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

static QRect CoveredRect(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    QRect covered;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != background) covered |= QRect(x, y, 1, 1);
    }
    return covered;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexa_screenshot OUT.png\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "vexa_screenshot: no screen\n");
        return 1;
    }
    QImage image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect covered = CoveredRect(image);
    if (!covered.isEmpty()) image = image.copy(covered);
    if (!image.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "vexa_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
