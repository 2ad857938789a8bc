#pragma once

#include <QStringList>

#include <optional>

namespace corvanel {

inline const QString Application_Title = "Corvanel";

enum class MessageKind { Plain, Information, Critical, Question };

struct Message {
    MessageKind kind = MessageKind::Plain;
    QString text;
    QString title = Application_Title;
    bool operator==(const Message&) const = default;
};

struct FileRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    QString title;
    QString filter; // descriptions and patterns in turn: "PDF Files|*.pdf|Pictures|*.jpg;*.png"
    QString folder;
    QString file_name;
    QString default_extension; // given to a name typed without one
    bool must_exist = true;    // of a file to open
};

// Everything that reaches the user outside the program's own windows: message boxes, file dialogs, other
// programs and the print service. The object made last is the one in use.
class Desktop {
public:
    Desktop();
    virtual ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    static Desktop& Current();

    // True when a question was answered Yes.
    virtual bool Show(const Message& message) = 0;
    // Loads beforehand what the first box would load as it opens, its pictures among them, so that it opens
    // as soon as the next. Called once the user is in.
    virtual void Prepare() {}
    // Nothing when cancelled. A Save dialog does not ask before an existing file is chosen.
    virtual std::optional<QString> Choose(const FileRequest& request) = 0;
    // Opens the file in the program that belongs to its type; false when none does.
    virtual bool Launch(const QString& path) = 0;

    // The print queues that are set up, by name.
    virtual QStringList Printers() = 0;
    // Why the printer takes no job now, as a sentence; nothing when it takes one.
    virtual std::optional<QString> Printer_Refusal(const QString& printer) = 0;
    // Why the printer is stopped, such as "paused", or an empty text; nothing while it prints. A stopped
    // printer's queue takes a job and holds it.
    virtual std::optional<QString> Printer_Stop(const QString& printer) = 0;
    // Why the print service did not take the job sent last, as a sentence; nothing when it did.
    virtual std::optional<QString> Job_Refusal() = 0;
    // Takes back the job sent last to the printer, before it is printed.
    virtual void Withdraw_Job(const QString& printer) = 0;

private:
    Desktop* previous;
};

void Show_Plain(const QString& text);
void Show_Information(const QString& text);
void Show_Critical(const QString& text, const QString& title = Application_Title);
bool Ask(const QString& question, const QString& title = Application_Title);
std::optional<QString> Choose_Path(const FileRequest& request);
// Throws when no program opens the file.
void Open_In_Program(const QString& path);

} // namespace corvanel
