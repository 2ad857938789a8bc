#pragma once

#include "platform/progress.h"

#include <QString>

// The verdict of the engine's check of the working year's file, which the start runs beside the clerk's work
// and keeps for that file until another takes its place. It is told once, as soon as it is known. Nothing is
// written into a file found damaged, or one that cannot be opened at all: its cure is a restore.
namespace corvanel {

enum class Verdict { Pending, Sound, Damaged };

// Starts the check of the working year's file on a thread and a connection of its own, unless the start has
// found the file lost already. `before_reading`, when given, runs first on that thread, where a test can hold
// the check.
void Check_Working_Year(const std::function<void()>& before_reading = {});

// While held, as while the splash shows, a verdict that comes is told only once the hold ends: the keys that
// the clerk types meanwhile are meant for the login.
void Hold_Telling(bool held);

// Sound for a file that no check is about.
Verdict Verdict_Of(const QString& path);
// The fault found, with its cure; "" unless the verdict is damaged.
QString Fault_Of(const QString& path);

// Runs a read of the working year that the start makes before the verdict may be known. A fault of the file
// itself is then the verdict, told at once; any other failure throws.
void Read_At_Start(const std::function<void()>& read);

// False, having told the fault and its cure, when the working year's file was found damaged.
bool Is_Working_Year_Usable();

// For each write into the file at `path`. While its verdict is pending, waits for it, calling `progress` with
// the megabytes checked. Throws, refused with the fault and its cure, when the file was found damaged.
void Wait_Until_Writable(const QString& path, const Progress& progress);

// A file proven sound has taken the place of the one at `path`, as a restore puts it there: a check of the
// old one ends untold.
void Forget_Verdict(const QString& path);
// Ends a check that still runs, untold, and leaves a verdict that is known: before the program closes.
void Stop_Year_Check();
// The same, and forgets every verdict: for a new start.
void Forget_Verdicts();

} // namespace corvanel
