#pragma once

#include "core/theme/app_text_theme.h"
#include "core/theme/color_scheme.h"
#include "core/theme/status_colors.h"

#include <QObject>

class QVariantAnimation;
class ThemeModeController;

// The theme in force, for every screen: follows the controller's mode (and the system's
// brightness in "system" mode) and cross-fades every colour over 200 ms when it changes.
class ThemeService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY themeChanged)
    Q_PROPERTY(ColorScheme colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(StatusColors status READ status NOTIFY colorsChanged)
    Q_PROPERTY(AppTextTheme text READ text CONSTANT)
public:
    static constexpr int CrossFadeMs = 200;

    explicit ThemeService(ThemeModeController &controller, QObject *parent = nullptr);

    [[nodiscard]] bool dark() const { return m_dark; }
    [[nodiscard]] ColorScheme colors() const { return m_colors; }
    [[nodiscard]] StatusColors status() const { return m_status; }
    [[nodiscard]] AppTextTheme text() const { return m_text; }
    // The colour with its opacity multiplied by alpha (a colour "at 12 %").
    Q_INVOKABLE [[nodiscard]] static QColor alpha(const QColor &color, double alpha);
    // White on a dark colour, near-black on a light one.
    Q_INVOKABLE [[nodiscard]] static QColor contentOn(const QColor &background);
    // Whether the operating system asks for a dark appearance.
    [[nodiscard]] static bool systemPrefersDark();

signals:
    void themeChanged();
    void colorsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(bool animate);

    ThemeModeController &m_controller;
    bool m_dark = false;
    ColorScheme m_colors;
    StatusColors m_status;
    ColorScheme m_fromColors;
    StatusColors m_fromStatus;
    AppTextTheme m_text;
    QVariantAnimation *m_fade;
};
