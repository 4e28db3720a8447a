#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

class StorageService;

// The one forced sign-out: show "Session Expired", clear the token and the signed-in employee,
// go to the sign-in screen. A burst of triggers ends in a single dialog and navigation.
class TokenExpiryHandler
{
public:
    using DialogHook = std::function<QCoro::Task<>()>;
    using Navigator = std::function<void(const QString &route)>;

    explicit TokenExpiryHandler(StorageService &storage)
        : m_storage(storage)
    {
    }

    // The screens provide the dialog (completes when it closes) and the navigation.
    void setDialogHook(DialogHook hook) { m_dialog = std::move(hook); }
    void setNavigator(Navigator navigator) { m_navigate = std::move(navigator); }

    QCoro::Task<> handleExpiry();
    [[nodiscard]] bool isHandling() const { return m_underWay; }

private:
    StorageService &m_storage;
    DialogHook m_dialog;
    Navigator m_navigate;
    bool m_underWay = false;
};
