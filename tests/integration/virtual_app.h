#pragma once

#include "../unit/memory_credential_store.h"
#include "app/object_graph.h"
#include "core/platform/virtual_clock.h"
#include "reference_server.h"
#include "features/auth/login_viewmodel.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

#include <exception>
#include <memory>
#include <stdexcept>

// The application's object graph on a virtual clock, talking to the real reference server.
// Network waits run on real time; tracker operations also need virtual time to move.
struct VirtualApp
{
    VirtualApp(const ReferenceServer &server, QDateTime now, const QString &databasePath = {})
        : clock(std::move(now))
    {
        qputenv("TALLYVANE_API_BASE_URL", server.baseUrl().toString().toUtf8());
        qputenv("TALLYVANE_CA_FILE", server.caFile().toUtf8());
        ObjectGraph::Options options;
        options.databasePath = databasePath.isEmpty() ? dir.filePath("tallyvane.db") : databasePath;
        options.configFilePath = dir.filePath("tallyvane.conf");
        options.preferencesStore = PreferenceService::fileStore(dir.filePath("preferences.conf"));
        options.clock = &clock;
        options.scheduler = &clock;
        options.credentialStore = &credentials;
        graph = std::make_unique<ObjectGraph>(options);
        graph->preferenceService().init();
    }
    ~VirtualApp()
    {
        graph.reset();
        qunsetenv("TALLYVANE_API_BASE_URL");
        qunsetenv("TALLYVANE_CA_FILE");
    }

    // Runs an operation to completion: real events first, then virtual time in `step`s.
    template<class T>
    T drive(QCoro::Task<T> task, std::chrono::milliseconds step = std::chrono::milliseconds(100))
    {
        std::optional<T> result;
        std::exception_ptr error;
        bool done = false;
        auto waiter = into(std::move(task), &result, &error, &done);
        wait(done, step);
        if (error) {
            std::rethrow_exception(error);
        }
        return std::move(*result);
    }
    void drive(QCoro::Task<> task, std::chrono::milliseconds step = std::chrono::milliseconds(100))
    {
        std::exception_ptr error;
        bool done = false;
        auto waiter = intoVoid(std::move(task), &error, &done);
        wait(done, step);
        if (error) {
            std::rethrow_exception(error);
        }
    }

    // Signs in through the sign-in screen's view-model, which attaches the tracker.
    void signIn()
    {
        auto &login = graph->loginViewModel();
        login.setEmail(QString::fromLatin1(ReferenceServer::Email));
        login.setPassword(QString::fromLatin1(ReferenceServer::Password));
        drive(login.submitAsync(), std::chrono::milliseconds(0));
        if (!login.loginSucceeded()) {
            throw std::runtime_error("sign-in failed: " + login.errorText().toStdString());
        }
    }

    QTemporaryDir dir;
    VirtualClock clock;
    MemoryCredentialStore credentials;
    std::unique_ptr<ObjectGraph> graph;

private:
    void wait(const bool &done, std::chrono::milliseconds step)
    {
        for (int i = 0; i < 1000 && !done; ++i) {
            QTest::qWait(5);
            if (!done && step.count() > 0) {
                clock.advance(step);
            }
        }
        if (!done) {
            throw std::runtime_error("operation did not finish");
        }
    }
    template<class T>
    static QCoro::Task<> into(QCoro::Task<T> task, std::optional<T> *result, std::exception_ptr *error, bool *done)
    {
        try {
            result->emplace(co_await std::move(task));
        } catch (...) {
            *error = std::current_exception();
        }
        *done = true;
    }
    static QCoro::Task<> intoVoid(QCoro::Task<> task, std::exception_ptr *error, bool *done)
    {
        try {
            co_await std::move(task);
        } catch (...) {
            *error = std::current_exception();
        }
        *done = true;
    }
};
