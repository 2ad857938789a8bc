#include "platform/ui/look.h"
#include "platform/ui/system_desktop.h"
#include "support/clerk.h"

#include <gmock/gmock.h>

#include <QStyle>

namespace corvanel {
namespace {

// What a title bar needs: the title in bold, and beside it the window manager's icon, three buttons and the
// margins of the title, each about as wide as the bar is high.
int Title_Bar_Width(const QWidget& box)
{
    QFont bold = Look_Font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(box.windowTitle()) +
           5 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
}

TEST(SystemDesktop, ABoxIsWideEnoughForItsTitle)
{
    SystemDesktop desktop;
    const Message cases[] = {{MessageKind::Information, "Done"},
                             {MessageKind::Information, "Restore Over."},
                             {MessageKind::Question, "Go on?", "Financial Year Entry"},
                             {MessageKind::Critical, "No", "Please Save or Cancel Changes in Vehicle Types"}};
    for (const Message& message : cases) {
        In_Dialog("msgBox", [&] {
            const QWidget* box = Front_Window();
            EXPECT_EQ(box->windowTitle(), message.title);
            EXPECT_GE(box->width(), Title_Bar_Width(*box)) << message.text.toStdString();
            EXPECT_LT(box->width(), Title_Bar_Width(*box) + 120) << message.text.toStdString();
            Type("{Enter}");
        });
        desktop.Show(message);
        EXPECT_THAT(Take_Missed_Dialogs(), testing::IsEmpty());
    }
}

} // namespace
} // namespace corvanel
