#pragma once

#include <QFont>
#include <QObject>

// The text scale, the same for both brightnesses. Sizes are pixel sizes, so the operating
// system's text-scaling setting never changes them.
struct AppTextTheme
{
    Q_GADGET
    Q_PROPERTY(QFont displaySmall MEMBER displaySmall CONSTANT)
    Q_PROPERTY(QFont headlineSmall MEMBER headlineSmall CONSTANT)
    Q_PROPERTY(QFont titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(QFont titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(QFont titleSmall MEMBER titleSmall CONSTANT)
    Q_PROPERTY(QFont bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(QFont bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(QFont bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(QFont labelLarge MEMBER labelLarge CONSTANT)
    Q_PROPERTY(QFont labelMedium MEMBER labelMedium CONSTANT)
    Q_PROPERTY(QFont labelSmall MEMBER labelSmall CONSTANT)
public:
    QFont displaySmall, headlineSmall, titleLarge, titleMedium, titleSmall;
    QFont bodyLarge, bodyMedium, bodySmall, labelLarge, labelMedium, labelSmall;

    static AppTextTheme build();
};
Q_DECLARE_METATYPE(AppTextTheme)
