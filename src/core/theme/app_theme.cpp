#include "core/theme/app_theme.h"

#include "core/theme/theme_builder.h"

const ColorScheme &AppTheme::lightTheme()
{
    static const ColorScheme theme = ThemeBuilder::buildTheme(false);
    return theme;
}

const ColorScheme &AppTheme::darkTheme()
{
    static const ColorScheme theme = ThemeBuilder::buildTheme(true);
    return theme;
}
