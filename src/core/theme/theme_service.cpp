#include "core/theme/theme_service.h"

#include "core/theme/app_theme.h"
#include "core/theme/gadget_lerp.h"
#include "core/theme/theme_mode_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

ThemeService::ThemeService(ThemeModeController &controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_text(AppTextTheme::build())
    , m_fade(new QVariantAnimation(this))
{
    m_fade->setDuration(CrossFadeMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double t = value.toDouble();
        const ColorScheme &target = m_dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
        m_colors = GadgetLerp::lerp(m_fromColors, target, t);
        m_status = GadgetLerp::lerp(m_fromStatus, StatusColors::of(&target), t);
        emit colorsChanged();
    });
    connect(&m_controller, &ThemeModeController::modeChanged, this, [this] { apply(true); });
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    apply(false);
}

QColor ThemeService::alpha(const QColor &color, double alpha)
{
    QColor out = color;
    out.setAlphaF(float(std::clamp(alpha, 0.0, 1.0) * color.alphaF()));
    return out;
}

bool ThemeService::systemPrefersDark()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        return false;
    }
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

bool ThemeService::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange
        && m_controller.mode() == ThemeModeController::Mode::System) {
        apply(true);
    }
    return QObject::eventFilter(watched, event);
}

void ThemeService::apply(bool animate)
{
    const auto mode = m_controller.mode();
    const bool dark = mode == ThemeModeController::Mode::Dark
                      || (mode == ThemeModeController::Mode::System && systemPrefersDark());
    const ColorScheme &target = dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
    if (dark == m_dark && m_colors == target && !m_fade->state()) {
        return;
    }
    m_fromColors = m_colors.primary.isValid() ? m_colors : target;
    m_fromStatus = m_colors.primary.isValid() ? m_status : StatusColors::of(&target);
    const bool changed = dark != m_dark;
    m_dark = dark;
    if (changed) {
        emit themeChanged();
    }
    m_fade->stop();
    if (animate) {
        m_fade->start();
    } else {
        m_colors = target;
        m_status = StatusColors::of(&target);
        emit colorsChanged();
    }
}

QColor ThemeService::contentOn(const QColor &background)
{
    // Relative luminance (sRGB): the colour is dark below the midpoint of perceived lightness.
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminance = 0.2126 * channel(background.redF()) + 0.7152 * channel(background.greenF()) +
                             0.0722 * channel(background.blueF());
    return luminance < 0.179 ? QColor(Qt::white) : QColor(0x1C, 0x1B, 0x1F);
}
