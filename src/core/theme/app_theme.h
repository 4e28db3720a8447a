#pragma once

#include "core/theme/color_scheme.h"

// The two themes of the application, each built once.
class AppTheme
{
public:
    static const ColorScheme &lightTheme();
    static const ColorScheme &darkTheme();
};
