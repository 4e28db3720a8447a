#pragma once

class ObjectGraph;

// Makes the graph's instances reachable from QML as singletons of the "Tallyvane" module.
// Each is created by the graph on first use and stays owned by C++.
namespace QmlSingletons {
void registerGraph(ObjectGraph &graph);
}
