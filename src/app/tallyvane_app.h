#pragma once

#include <QObject>

#include <memory>

class ObjectGraph;
class QQmlApplicationEngine;
class QQuickWindow;

// The root application: loads the root QML (themes, router, dialogs) for the graph's entries
// and prepares its fixed-size window.
class TallyvaneApp : public QObject
{
    Q_OBJECT
public:
    explicit TallyvaneApp(ObjectGraph &graph, QObject *parent = nullptr);
    ~TallyvaneApp() override;

    // Loads and shows the window; false when the root QML could not be loaded.
    bool start();
    [[nodiscard]] QQuickWindow *window() const;
    [[nodiscard]] QQmlApplicationEngine &engine() const { return *m_engine; }

private:
    ObjectGraph &m_graph;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};
