// The window and About box icon (icon groups 107 and 108), drawn rather than stored; the
// desktop icons of the installed programs are drawn from the same routine at build time.
#pragma once

#include <QIcon>
#include <QImage>

QImage DrawAppIcon(int size);
QIcon AppIcon();
