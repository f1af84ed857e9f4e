// The window and About box icon (icon groups 107 and 108), drawn rather than stored.
#pragma once

#include <QIcon>

QIcon AppIcon();
