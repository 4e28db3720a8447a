#include "core/theme/status_colors.h"

#include "core/theme/color_scheme.h"

StatusColors StatusColors::light()
{
    return {QColor(0xFF16A34A), QColor(0xFFDC2626), QColor(0xFFF59E0B), QColor(0xFF6B7280),
            QColor(0xFF16A34A), QColor(0xFFF59E0B), QColor(0xFFDC2626), QColor(0xFF0284C7)};
}

StatusColors StatusColors::dark()
{
    return {QColor(0xFF4ADE80), QColor(0xFFF87171), QColor(0xFFFBBF24), QColor(0xFF9CA3AF),
            QColor(0xFF4ADE80), QColor(0xFFFBBF24), QColor(0xFFF87171), QColor(0xFF38BDF8)};
}

StatusColors StatusColors::of(const ColorScheme *scheme)
{
    return scheme && scheme->dark ? dark() : light();
}
