/*
 * Keeps the desktops as a stack linked through `previous`: making one puts it in use, and
 * destroying it brings back the one before. The free functions pass their requests to the desktop
 * in use, so they throw while there is none.
 */
#include "platform/desktop.h"

#include "platform/error.h"

namespace corvanel {
namespace {

Desktop* current_desktop = nullptr;

} // namespace

Desktop::Desktop() : previous(std::exchange(current_desktop, this)) {}

Desktop::~Desktop()
{
    // Desktops must be destroyed in the reverse order of their making, or this would bring back
    // one that is already gone.
    current_desktop = previous;
}

Desktop& Desktop::Current()
{
    if (!current_desktop)
        throw Error(error_number::unexpected, "There is no desktop to show a message on.");
    return *current_desktop;
}

void Show_Plain(const QString& text)
{
    Desktop::Current().Show({MessageKind::Plain, text});
}

void Show_Information(const QString& text)
{
    Desktop::Current().Show({MessageKind::Information, text});
}

void Show_Critical(const QString& text, const QString& title)
{
    Desktop::Current().Show({MessageKind::Critical, text, title});
}

bool Ask(const QString& question, const QString& title)
{
    return Desktop::Current().Show({MessageKind::Question, question, title});
}

std::optional<QString> Choose_Path(const FileRequest& request)
{
    return Desktop::Current().Choose(request);
}

void Open_In_Program(const QString& path)
{
    if (!Desktop::Current().Launch(path))
        throw Error(error_number::unexpected, "No program could open the file " + path);
}

} // namespace corvanel
