#pragma once

#include <QDateTime>

#include <functional>
#include <optional>

namespace corvanel {

QDateTime Now();
QDate Today();
// Stops the clock at `moment`; with nothing, lets it run again.
void Fix_Clock(std::optional<QDateTime> moment);

// Waits while the event loop keeps turning: anything may happen meanwhile, the caller's window closing too.
// `first` runs at once, within the pause's time, before the event loop turns.
void Pause_Seconds(int seconds, const std::function<void()>& first = {});

} // namespace corvanel
