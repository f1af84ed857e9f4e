// A handheld-console silhouette: body, screen and two buttons, drawn at each icon size.
#include "shell/app_icon.h"

#include <QPainter>
#include <QPixmap>

QImage DrawAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shapes are laid out on a 32 by 32 grid scaled by unit. At size 16, unit is 0.5, so the body
    // becomes a 15 by 9 rectangle at (0.5, 3.5).
    qreal unit = size / 32.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4B, 0x3F, 0x9E));
    painter.drawRoundedRect(QRectF(1 * unit, 7 * unit, 30 * unit, 18 * unit), 6 * unit, 6 * unit);
    painter.setBrush(QColor(0x9B, 0xD8, 0x8C));
    painter.drawRect(QRectF(9 * unit, 10 * unit, 14 * unit, 10 * unit));
    painter.setBrush(QColor(0xE8, 0xE4, 0xF4));
    painter.drawEllipse(QRectF(25 * unit, 12 * unit, 3 * unit, 3 * unit));
    painter.drawEllipse(QRectF(4 * unit, 14 * unit, 3 * unit, 3 * unit));
    // Painting must end before the image is returned and copied.
    painter.end();
    return image;
}

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        // QIcon scales from the nearest of these three when another size is asked for.
        icon.addPixmap(QPixmap::fromImage(DrawAppIcon(size)));
    }
    return icon;
}
