#include "core/theme/app_text_theme.h"

namespace {
QFont style(int pixelSize, int weight, double letterSpacing = 0.0)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0.0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    return font;
}
} // namespace

AppTextTheme AppTextTheme::build()
{
    AppTextTheme t;
    t.displaySmall = style(32, 700);
    t.headlineSmall = style(30, 700, 1.2);
    t.titleLarge = style(22, 700);
    t.titleMedium = style(18, 700);
    t.titleSmall = style(16, 600);
    t.bodyLarge = style(16, 400);
    t.bodyMedium = style(14, 400);
    t.bodySmall = style(12, 400);
    t.labelLarge = style(14, 600);
    t.labelMedium = style(12, 500);
    t.labelSmall = style(11, 500);
    return t;
}
