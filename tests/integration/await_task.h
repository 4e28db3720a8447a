/*
 * Each runner awaits the task and stores either its value or its exception. It then sets the done
 * flag and quits the loop. awaitTask starts a runner and enters the loop only if the task has not
 * already finished. Afterwards it rethrows the stored error or returns the value. The lvalue
 * overloads just move the task into the rvalue ones.
 */
#pragma once

#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>

// Runs a task to completion on a nested event loop (real I/O) and rethrows its error.
// QCoro::waitFor leaves the loop running forever when the task throws.
namespace AwaitTask {

template<class T>
QCoro::Task<> runInto(QCoro::Task<T> task, std::optional<T> *result, std::exception_ptr *error, bool *done,
                      QEventLoop *loop)
{
    try {
        result->emplace(co_await std::move(task));
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
    loop->quit();
}

inline QCoro::Task<> runVoid(QCoro::Task<> task, std::exception_ptr *error, bool *done, QEventLoop *loop)
{
    try {
        co_await std::move(task);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
    loop->quit();
}

} // namespace AwaitTask

template<class T>
T awaitTask(QCoro::Task<T> &&task)
{
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    auto runner = AwaitTask::runInto(std::move(task), &result, &error, &done, &loop);
    // If the task finished before its first suspension, quit() already ran while no loop was
    // executing, so exec() would never return. The done flag skips it.
    if (!done) {
        loop.exec();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    // The runner sets either error or result, so result holds a value whenever no error was
    // rethrown.
    return std::move(*result);
}

inline void awaitTask(QCoro::Task<> &&task)
{
    QEventLoop loop;
    std::exception_ptr error;
    bool done = false;
    auto runner = AwaitTask::runVoid(std::move(task), &error, &done, &loop);
    if (!done) {
        loop.exec();
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

template<class T>
T awaitTask(QCoro::Task<T> &task)
{
    return awaitTask(std::move(task));
}
inline void awaitTask(QCoro::Task<> &task)
{
    awaitTask(std::move(task));
}
