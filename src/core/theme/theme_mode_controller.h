#pragma once

#include <QObject>
#include <QString>

class PreferenceService;

// Keeps the user's choice of light, dark or the system's theme, stored as the "theme_mode"
// preference.
class ThemeModeController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
public:
    enum class Mode { System, Light, Dark };
    Q_ENUM(Mode)

    explicit ThemeModeController(PreferenceService &preferences, QObject *parent = nullptr);

    [[nodiscard]] Mode mode() const { return m_mode; }
    // "light" and "dark" exactly; anything else follows the system.
    [[nodiscard]] static Mode fromText(const QString &text);
    // Reads the stored mode.
    void build();
    // Stores the text, then switches to its mode.
    Q_INVOKABLE void setThemeMode(const QString &text);

signals:
    void modeChanged();

private:
    void setMode(Mode mode);

    PreferenceService &m_preferences;
    Mode m_mode = Mode::System;
};
