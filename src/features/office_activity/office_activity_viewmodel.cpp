/*
 * Keeps the running office activity and the list of activity types for the UI. startActivity
 * records the type and start time, tells the tracker and arms a single-shot expiry. When the
 * expiry fires it only raises m_expired, and takeExpired turns that flag into a dialog state that
 * either extends, which re-arms the expiry, or calls endActivity. endActivity clears local state
 * first and then reports the elapsed whole minutes through logBreak, which only logs API failures.
 * Types start from defaultTypes, and each load replaces them only with a non-empty server list.
 */
#include "features/office_activity/office_activity_viewmodel.h"

#include "core/platform/clock.h"
#include "core/services/session_tracker_service.h"
#include "core/utils/log_categories.h"
#include "features/office_activity/office_activity_duration_option.h"
#include "features/office_activity/office_activity_expired_dialog_viewmodel.h"
#include "repositories/office_activity_api_repository.h"

#include <QJSEngine>
#include <QPointer>

OfficeActivityViewModel::OfficeActivityViewModel(SessionTrackerService &tracker, OfficeActivityApiRepository &api,
                                                 const Clock &clock, Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_tracker(tracker)
    , m_api(api)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_types(defaultTypes())
    , m_expiry(scheduler)
{
}

QStringList OfficeActivityViewModel::defaultTypes()
{
    return {QStringLiteral("Training"), QStringLiteral("Meeting"), QStringLiteral("Lunch"), QStringLiteral("Tea"),
            QStringLiteral("Personal")};
}

QStringList OfficeActivityViewModel::durationLabels() const { return OfficeActivityDuration::labels(); }

int OfficeActivityViewModel::minutesFor(int optionIndex, const QString &customText) const
{
    // Indexes outside 0..3, the range of OfficeActivityDurationOption, give 0 before any cast.
    if (optionIndex < 0 || optionIndex > static_cast<int>(OfficeActivityDurationOption::Custom)) {
        return 0;
    }
    return OfficeActivityDuration::minutesFor(static_cast<OfficeActivityDurationOption>(optionIndex), customText)
        .value_or(0);
}

QString OfficeActivityViewModel::effectiveType(const QString &selected) const
{
    // A selection that is no longer listed after a reload falls back to the first type, and an
    // empty list gives an empty string.
    if (!selected.isEmpty() && m_types.contains(selected)) {
        return selected;
    }
    return m_types.isEmpty() ? QString() : m_types.first();
}

void OfficeActivityViewModel::loadBreakTypes() { loadBreakTypesAsync(); }

void OfficeActivityViewModel::startDialogOpened()
{
    if (!m_typesLoading) {
        loadBreakTypes();
    }
}

QCoro::Task<> OfficeActivityViewModel::loadBreakTypesAsync()
{
    // The QPointer tells whether the view model was destroyed while the request was suspended, and
    // members are touched only while it still exists.
    QPointer<OfficeActivityViewModel> self(this);
    m_typesLoading = true;
    m_typesError.reset();
    emit changed();
    std::exception_ptr other;
    try {
        const QStringList types = co_await m_api.getBreakTypes();
        // An empty server answer keeps the current types, so the defaults survive it.
        if (self && !types.isEmpty()) {
            m_types = types;
        }
    } catch (const OfficeActivityApiException &e) {
        qCWarning(lcUi).noquote() << "OfficeActivityViewModel: could not refresh activity types:" << e.what();
        if (self) {
            m_typesError = QString::fromUtf8(e.what());
        }
    } catch (...) {
        // Errors other than the API's own are held so that the loading flag is cleared and changed
        // is emitted before they are rethrown.
        other = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    m_typesLoading = false;
    emit changed();
    if (other) {
        std::rethrow_exception(other);
    }
}

void OfficeActivityViewModel::startActivity(int minutes, const QString &type)
{
    if (minutes < 1 || type.isEmpty()) {
        return;
    }
    // A running activity is replaced: its report is dropped with it.
    m_type = type;
    m_expired = false;
    m_startTime = m_clock.now();
    m_tracker.startOfficeActivity();
    restartExpiry(minutes);
    emit changed();
}

void OfficeActivityViewModel::extend(int minutes)
{
    if (minutes < 1) {
        return;
    }
    m_expired = false;
    restartExpiry(minutes);
    emit changed();
}

void OfficeActivityViewModel::restartExpiry(int minutes)
{
    m_expiry.startSingleShot(std::chrono::minutes(minutes), [this] {
        m_expired = true;
        emit changed();
    });
}

void OfficeActivityViewModel::endActivity()
{
    // Local state is cleared and changed is emitted before the report is sent, so the UI stops
    // showing the activity whatever logBreak does.
    m_expiry.cancel();
    m_tracker.endOfficeActivity();
    const auto type = m_type;
    const auto start = m_startTime;
    m_type.reset();
    m_startTime.reset();
    m_expired = false;
    emit changed();
    if (type && start) {
        // Elapsed seconds are floored to minutes with a one-minute minimum: 30 s gives 0 and then
        // 1, and 150 s gives 2.
        const qint64 elapsed = start->secsTo(m_clock.now()) / 60;
        const int minutes = elapsed < 1 ? 1 : static_cast<int>(elapsed);
        // The returned task is not awaited, so the report runs on its own after this method
        // returns.
        logBreak(minutes, *type);
    }
}

QCoro::Task<> OfficeActivityViewModel::logBreak(int minutes, QString type)
{
    try {
        co_await m_api.logBreak(type, minutes);
    } catch (const OfficeActivityApiException &e) {
        qCWarning(lcUi).noquote() << QStringLiteral("OfficeActivityViewModel: logBreak failed for \"%1\" (%2 min) — "
                                                    "activity already ended locally.")
                                         .arg(type)
                                         .arg(minutes)
                                  << e.what();
    }
}

OfficeActivityExpiredDialogViewModel *OfficeActivityViewModel::takeExpired()
{
    if (!m_expired) {
        return nullptr;
    }
    // A second call returns nullptr until the expiry fires again.
    m_expired = false;
    auto *dialog = new OfficeActivityExpiredDialogViewModel(*this, m_scheduler);
    // The dialog state has no QObject parent, and JavaScript ownership lets the QML engine delete
    // it once no script holds it.
    QJSEngine::setObjectOwnership(dialog, QJSEngine::JavaScriptOwnership);
    return dialog;
}
