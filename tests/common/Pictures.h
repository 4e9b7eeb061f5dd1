#pragma once
// Checks on a screenshot of a scene: a full, painted frame in which each named
// panel is shown, on the picture and drawn. With JH_SCREENSHOT_DIR set the
// picture is also saved there as NAME.png.
#include "ui/Node.h"

#include <QImage>
#include <initializer_list>

namespace jhtest {

// Colours among the samples taken every step units over rect of picture.
int sampledColours(const QImage& picture, const QRect& rect, int step);
void expectPainted(const QImage& picture, const char* name, std::initializer_list<ui::Node> panels = {});

} // namespace jhtest
