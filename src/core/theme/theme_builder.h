#pragma once

#include "core/theme/color_scheme.h"

// Builds the colour scheme of one brightness from a seed colour: tonal palettes keep the
// seed's hue and chroma (in CIE LCh) and vary the lightness tone from 0 to 100.
class ThemeBuilder
{
public:
    static constexpr QRgb Seed = 0xFF2563EB;

    [[nodiscard]] static ColorScheme buildTheme(bool dark, QColor seed = QColor::fromRgba(Seed));
    // The colour of hue/chroma at tone (0 black .. 100 white), clamped into sRGB.
    [[nodiscard]] static QColor tone(double hue, double chroma, double tone);
};
