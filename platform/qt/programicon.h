#pragma once

#include <QIcon>

// The program's icon, from the XPM pictures built in under ":/MAINICON" (one or more sizes): each
// picture, and its rendering at twice the size for high-density screens, pixel for pixel as the
// menus' icons are rendered from it. Empty when the program carries no icon.
QIcon ProgramIcon();
