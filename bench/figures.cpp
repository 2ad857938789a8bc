/*
 * Turns timed runs into printed figures and gives the benchmarks their waiting and cache-dropping
 * helpers. The overloads that take a function collect its returned times through Times, then hand
 * them to Median and Print. The function measures itself, so what it does outside its own timer
 * stays out of the figure.
 */
#include "bench/figures.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <QFile>

#include <algorithm>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace corvanel {
namespace {

std::vector<double> Times(int runs, const std::function<double()>& run)
{
    std::vector<double> times(runs);
    std::ranges::generate(times, run);
    return times;
}

} // namespace

void Print(const char* name, double figure, const char* unit)
{
    // Two decimals below 10, one from there on: 9.876 prints as 9.88, 12.34 as 12.3.
    std::cout << name << ' ' << QString::number(figure, 'f', figure < 10 ? 2 : 1).toStdString() << ' ' << unit
              << std::endl;
}

double Median(std::vector<double> times)
{
    // Of 4, 1, 3 and 2 the middle pair is 2 and 3, giving 2.5; an empty list throws from at().
    std::ranges::sort(times);
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times.at(middle) : (times.at(middle - 1) + times.at(middle)) / 2;
}

double Milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void Wait_For(const char* what, const std::function<bool()>& condition)
{
    constexpr qint64 patience_ms = 60'000;
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > patience_ms)
            throw std::runtime_error(std::string("Waited in vain for ") + what);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(200);
    }
}

void Evict_From_Page_Cache(const QString& path)
{
    for (const QString& file : {path, path + "-journal"}) {
        // A missing journal is skipped. The sync comes before the advice because the kernel drops
        // only pages already written.
        const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        ::fdatasync(descriptor);
        ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
        ::close(descriptor);
    }
}

void Print_First_And_Median(const char* name, std::vector<double> times)
{
    Print((std::string(name) + "_first").c_str(), times.front(), "ms");
    times.erase(times.begin());
    Print(name, Median(std::move(times)), "ms");
}

void Print_First_And_Median(const char* name, int runs, const std::function<double()>& run)
{
    // One run more, since the first is printed apart: 20 runs take 21 times.
    Print_First_And_Median(name, Times(runs + 1, run));
}

void Print_Median(const char* name, int runs, const std::function<double()>& run)
{
    Print(name, Median(Times(runs, run)), "ms");
}

} // namespace corvanel
