#include "core/theme/theme_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Lch
{
    double l, c, h;
};

double toLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double fromLinear(double c)
{
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

constexpr double Xn = 0.95047, Yn = 1.0, Zn = 1.08883;

double labF(double t)
{
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}
double labFInv(double t)
{
    const double t3 = t * t * t;
    return t3 > 216.0 / 24389.0 ? t3 : (116.0 * t - 16.0) / (24389.0 / 27.0);
}

Lch toLch(const QColor &color)
{
    const double r = toLinear(color.redF()), g = toLinear(color.greenF()), b = toLinear(color.blueF());
    const double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    const double fx = labF(x / Xn), fy = labF(y / Yn), fz = labF(z / Zn);
    const double l = 116.0 * fy - 16.0, a = 500.0 * (fx - fy), bb = 200.0 * (fy - fz);
    return {l, std::hypot(a, bb), std::atan2(bb, a) * 180.0 / std::numbers::pi};
}

// Returns false when the colour falls outside sRGB.
bool fromLch(const Lch &lch, QColor *out)
{
    const double hr = lch.h * std::numbers::pi / 180.0;
    const double a = lch.c * std::cos(hr), b = lch.c * std::sin(hr);
    const double fy = (lch.l + 16.0) / 116.0, fx = fy + a / 500.0, fz = fy - b / 200.0;
    const double x = Xn * labFInv(fx), y = Yn * labFInv(fy), z = Zn * labFInv(fz);
    const double r = 3.2406 * x - 1.5372 * y - 0.4986 * z;
    const double g = -0.9689 * x + 1.8758 * y + 0.0415 * z;
    const double bl = 0.0557 * x - 0.2040 * y + 1.0570 * z;
    constexpr double eps = 1e-4;
    const bool inGamut = r >= -eps && r <= 1 + eps && g >= -eps && g <= 1 + eps && bl >= -eps && bl <= 1 + eps;
    auto channel = [](double v) { return std::clamp(fromLinear(std::clamp(v, 0.0, 1.0)), 0.0, 1.0); };
    *out = QColor::fromRgbF(float(channel(r)), float(channel(g)), float(channel(bl)));
    return inGamut;
}

} // namespace

QColor ThemeBuilder::tone(double hue, double chroma, double toneValue)
{
    if (toneValue <= 0.0) {
        return QColor(0, 0, 0);
    }
    if (toneValue >= 100.0) {
        return QColor(255, 255, 255);
    }
    // Reduce the chroma until the colour fits sRGB, keeping hue and lightness.
    QColor color;
    double low = 0.0, high = chroma;
    if (fromLch({toneValue, chroma, hue}, &color)) {
        return color;
    }
    for (int i = 0; i < 24; ++i) {
        const double mid = (low + high) / 2.0;
        if (fromLch({toneValue, mid, hue}, &color)) {
            low = mid;
        } else {
            high = mid;
        }
    }
    fromLch({toneValue, low, hue}, &color);
    return color;
}

ColorScheme ThemeBuilder::buildTheme(bool dark, QColor seed)
{
    const Lch s = toLch(seed);
    const double primaryChroma = std::max(s.c, 48.0);
    auto p = [&](double t) { return tone(s.h, primaryChroma, t); };
    auto sec = [&](double t) { return tone(s.h, 16.0, t); };
    auto ter = [&](double t) { return tone(s.h + 60.0, 24.0, t); };
    auto n = [&](double t) { return tone(s.h, 4.0, t); };
    auto nv = [&](double t) { return tone(s.h, 8.0, t); };
    auto e = [&](double t) { return tone(25.0, 84.0, t); };

    ColorScheme c;
    c.dark = dark;
    if (!dark) {
        c.primary = p(40);
        c.onPrimary = p(100);
        c.primaryContainer = p(90);
        c.onPrimaryContainer = p(10);
        c.secondary = sec(40);
        c.onSecondary = sec(100);
        c.secondaryContainer = sec(90);
        c.onSecondaryContainer = sec(10);
        c.tertiary = ter(40);
        c.onTertiary = ter(100);
        c.error = e(40);
        c.onError = e(100);
        c.surface = n(98);
        c.onSurface = n(10);
        c.onSurfaceVariant = nv(30);
        c.surfaceContainerLow = n(96);
        c.surfaceContainer = n(94);
        c.surfaceContainerHigh = n(92);
        c.surfaceContainerHighest = n(90);
        c.outline = nv(50);
        c.outlineVariant = nv(80);
        c.inverseSurface = n(20);
        c.onInverseSurface = n(95);
        c.inversePrimary = p(80);
    } else {
        c.primary = p(80);
        c.onPrimary = p(20);
        c.primaryContainer = p(30);
        c.onPrimaryContainer = p(90);
        c.secondary = sec(80);
        c.onSecondary = sec(20);
        c.secondaryContainer = sec(30);
        c.onSecondaryContainer = sec(90);
        c.tertiary = ter(80);
        c.onTertiary = ter(20);
        c.error = e(80);
        c.onError = e(20);
        c.surface = n(6);
        c.onSurface = n(90);
        c.onSurfaceVariant = nv(80);
        c.surfaceContainerLow = n(10);
        c.surfaceContainer = n(12);
        c.surfaceContainerHigh = n(17);
        c.surfaceContainerHighest = n(22);
        c.outline = nv(60);
        c.outlineVariant = nv(30);
        c.inverseSurface = n(90);
        c.onInverseSurface = n(20);
        c.inversePrimary = p(40);
    }
    c.shadow = QColor(0, 0, 0);
    return c;
}
