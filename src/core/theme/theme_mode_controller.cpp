#include "core/theme/theme_mode_controller.h"

#include "core/storage/preference_service.h"

ThemeModeController::ThemeModeController(PreferenceService &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    build();
}

ThemeModeController::Mode ThemeModeController::fromText(const QString &text)
{
    if (text == QLatin1String("light")) {
        return Mode::Light;
    }
    if (text == QLatin1String("dark")) {
        return Mode::Dark;
    }
    return Mode::System;
}

void ThemeModeController::build()
{
    setMode(fromText(m_preferences.getThemeMode()));
}

void ThemeModeController::setThemeMode(const QString &text)
{
    m_preferences.setThemeMode(text);
    setMode(fromText(text));
}

void ThemeModeController::setMode(Mode mode)
{
    if (m_mode == mode) {
        return;
    }
    m_mode = mode;
    emit modeChanged();
}
