#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>
#include <optional>

namespace corvanel {

QDateTime Now();
QDate Today();
// Stops the clock at `moment`; with nothing, lets it run again.
void Fix_Clock(std::optional<QDateTime> moment);

// The time that pauses count, which no change of the date or the time of day disturbs.
std::chrono::nanoseconds Steady_Time();
// Stops that time at `moment`, from where only another call moves it; with nothing, lets it run again.
void Fix_Steady_Time(std::optional<std::chrono::nanoseconds> moment);

// Waits while the event loop keeps turning: anything may happen meanwhile, the caller's window closing too.
// `first` runs at once, within the pause's time, before the event loop turns.
void Pause_Seconds(int seconds, const std::function<void()>& first = {});

} // namespace corvanel
