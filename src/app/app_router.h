#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

// Named routes between screens. The router keeps the stack of locations; the root window's
// StackView follows its requests. It starts at "/".
class AppRouter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(int depth READ depth NOTIFY locationChanged)
public:
    enum class Operation { Push, Replace, Reset, Pop };
    Q_ENUM(Operation)

    explicit AppRouter(QObject *parent = nullptr);

    [[nodiscard]] QString location() const { return m_stack.isEmpty() ? QString() : m_stack.last(); }
    [[nodiscard]] int depth() const { return int(m_stack.size()); }

    // The page of a location: a routed screen, a placeholder for screens still to come, or
    // the "Page Not Found" page.
    [[nodiscard]] Q_INVOKABLE QUrl pageFor(const QString &location) const;
    // The title of a placeholder page, empty for other locations.
    [[nodiscard]] Q_INVOKABLE QString placeholderTitle(const QString &location) const;
    [[nodiscard]] static QStringList routes();

    // Replaces the whole stack with the location.
    Q_INVOKABLE void go(const QString &location);
    Q_INVOKABLE void push(const QString &location);
    // Replaces the current location.
    Q_INVOKABLE void replace(const QString &location);
    Q_INVOKABLE void pop();

signals:
    void locationChanged();
    // The StackView performs this on the root window.
    void navigationRequested(AppRouter::Operation operation, const QUrl &page, const QString &location);

private:
    QStringList m_stack;
};
