/*
 * Checks that the style from Make_Style changes the state of an option on its way to the base
 * style, and that this change does not show in what Fusion paints. Both tests run over the table
 * of Kept_Controls, whose entries build an option for a given state and draw it through whichever
 * style they are handed. The first test puts a NotingStyle under the made style and compares the
 * state that arrives there with the expected one. The second leaves the made style out and
 * compares two pictures painted by Fusion itself, one in the plain state and one in the state that
 * Picture_State gives for it.
 */
#include "platform/ui/style.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

namespace corvanel {
namespace {

constexpr QStyle::State enabled = QStyle::State_Enabled;
constexpr QStyle::State active = QStyle::State_Active;
constexpr QStyle::State focused = QStyle::State_HasFocus;
// Qt sets this bit by the window's last change of focus, so a control without the focus can carry
// it too.
constexpr QStyle::State by_keys = QStyle::State_KeyboardFocusChange;

// Fusion that notes the state of each option it is handed.
class NotingStyle : public QProxyStyle {
public:
    // The proxy style takes ownership of the Fusion style, and the base calls below end there.
    NotingStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // Noted before the drawing, so that calls which come back here while Fusion paints the
        // parts of a control stand behind the outer one.
        Note(option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        Note(option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    // Mutable because QStyle declares its drawing functions const.
    mutable std::vector<QStyle::State> states;
    mutable std::vector<Qt::TextElideMode> elisions;

private:
    void Note(const QStyleOption* option) const
    {
        // Until the list is cleared, just the first state is kept. Elisions, by contrast, gather
        // from each header option that passes.
        if (states.empty())
            states.push_back(option->state);
        // The cast gives null for an option of an older version, so a header cut down to its first
        // version on the way leaves no entry here.
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeaderV2*>(option))
            elisions.push_back(header->textElideMode);
    }
};

// With no widget to fill the option from, the rectangle, palette and font metrics are set by hand.
// The branches must be "if constexpr", since each names fields that the other option types lack.
template <typename Option>
Option Option_In(QStyle::State state)
{
    Option option;
    option.rect = {0, 0, 120, 26};
    option.palette = QApplication::palette();
    option.fontMetrics = QFontMetrics(QApplication::font());
    option.state = state;
    if constexpr (std::is_same_v<Option, QStyleOptionButton> || std::is_same_v<Option, QStyleOptionHeaderV2>)
        option.text = "Save";
    if constexpr (std::is_same_v<Option, QStyleOptionComboBox>)
        option.currentText = "TN 37 AB 1234";
    if constexpr (std::is_same_v<Option, QStyleOptionSlider>) {
        // The minimum stays 0, so a page of 10 in a range of 100 leaves the slider shorter than
        // its groove and both can be seen in the picture.
        option.maximum = 100;
        option.pageStep = 10;
        option.orientation = Qt::Horizontal;
        option.subControls = QStyle::SC_All;
    }
    if constexpr (std::is_same_v<Option, QStyleOptionSpinBox> || std::is_same_v<Option, QStyleOptionComboBox>)
        option.subControls = QStyle::SC_All;
    return option;
}

// Paints one kind of control in a given state.
struct Control {
    const char* name;
    // The style is an argument, so one entry serves the made style as well as plain Fusion.
    std::function<void(const QStyle&, QStyle::State, QPainter&)> paint;
};

template <typename Option>
Control Plain(const char* name, QStyle::ControlElement element)
{
    // Captures the element by value, since the function outlives this call.
    return {name, [element](const QStyle& style, QStyle::State state, QPainter& painter) {
                const Option option = Option_In<Option>(state);
                style.drawControl(element, &option, &painter);
            }};
}

template <typename Option>
Control Complex(const char* name, QStyle::ComplexControl control)
{
    // Option must derive from QStyleOptionComplex here, or the call does not compile.
    return {name, [control](const QStyle& style, QStyle::State state, QPainter& painter) {
                const Option option = Option_In<Option>(state);
                style.drawComplexControl(control, &option, &painter);
            }};
}

const std::vector<Control>& Kept_Controls()
{
    // Built at the first call and alive until the program ends, so the reference stays valid for
    // both tests.
    static const std::vector<Control> controls = {
        Plain<QStyleOptionButton>("button", QStyle::CE_PushButton),
        Plain<QStyleOptionButton>("check box", QStyle::CE_CheckBox),
        Plain<QStyleOptionButton>("radio button", QStyle::CE_RadioButton),
        Plain<QStyleOptionHeaderV2>("header section", QStyle::CE_HeaderSection),
        Complex<QStyleOptionComboBox>("drop-down box", QStyle::CC_ComboBox),
        Complex<QStyleOptionSpinBox>("date box", QStyle::CC_SpinBox),
        Complex<QStyleOptionSlider>("scroll bar", QStyle::CC_ScrollBar)};
    return controls;
}

QImage Painted(const Control& control, const QStyle& style, QStyle::State state)
{
    // The same size as the rectangle in Option_In, so the control covers the whole image.
    QImage image(120, 26, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without the fill, two pictures could differ where the
    // control paints nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    control.paint(style, state, painter);
    return image;
}

TEST(Style, AControlReachesFusionInTheStateThatItsPictureIsKeptBy)
{
    const struct {
        QStyle::State shown;
        // What must reach the base style: active is there in all five cases, and by_keys stays
        // only beside the focus. So enabled with by_keys arrives as enabled with active, while
        // enabled, focused and by_keys keeps all three and gains active.
        QStyle::State kept;
    } cases[] = {{enabled | by_keys, enabled | active},
                 {by_keys, active},
                 {enabled | active, enabled | active},
                 {enabled | focused | by_keys, enabled | focused | by_keys | active},
                 {enabled | focused, enabled | focused | active}};
    for (const Control& control : Kept_Controls()) {
        for (const auto& [shown, kept] : cases) {
            // A new pair for each case starts with an empty list, so front() belongs to this case.
            // The raw pointer is for reading the notes while the style lives.
            auto* noting = new NotingStyle;
            const std::unique_ptr<QStyle> style(Make_Style(noting));
            // Left unfilled, since this test looks at states and not at pixels.
            QImage image(120, 26, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            control.paint(*style, shown, painter);
            // Ends the test before front() is called on an empty list.
            ASSERT_FALSE(noting->states.empty()) << control.name;
            EXPECT_EQ(noting->states.front(), kept) << control.name << " shown as " << shown.toInt();
        }
    }

    // A copy keeps all of a later version of an option, and a title bar tells whether its window is active.
    auto* noting = new NotingStyle;
    const std::unique_ptr<QStyle> style(Make_Style(noting));
    QImage image(120, 26, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    auto header = Option_In<QStyleOptionHeaderV2>(enabled | by_keys);
    // A field that the first version of the header option lacks, so it arrives only if the whole
    // later version does.
    header.textElideMode = Qt::ElideMiddle;
    style->drawControl(QStyle::CE_HeaderSection, &header, &painter);
    EXPECT_THAT(noting->elisions, testing::Contains(Qt::ElideMiddle));
    // Note records a state only into an empty list, so without this the header's state would hide
    // that of the title bar.
    noting->states.clear();
    const auto title = Option_In<QStyleOptionTitleBar>(enabled);
    style->drawComplexControl(QStyle::CC_TitleBar, &title, &painter);
    // Enabled alone: active must not be added here, unlike for the controls above.
    EXPECT_THAT(noting->states, testing::ElementsAre(enabled));
}

// What lets them share a picture: Fusion paints each of them alike in either state.
TEST(Style, FusionPaintsAControlAlikeWhateverTheBitsThatItsPictureIsKeptWithout)
{
    // Fusion paints both sides of the comparison, so only the state can make them differ.
    // Comparing two QImage objects compares their pixels.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    for (const Control& control : Kept_Controls())
        for (const QStyle::State state :
             {enabled | by_keys, QStyle::State(by_keys), enabled, enabled | focused | by_keys,
              enabled | QStyle::State_On | by_keys, enabled | QStyle::State_Sunken | by_keys,
              enabled | QStyle::State_MouseOver | by_keys, QStyle::State_On | by_keys})
            EXPECT_EQ(Painted(control, *fusion, state), Painted(control, *fusion, Picture_State(state)))
                << control.name << " in state " << state.toInt();
}

} // namespace
} // namespace corvanel
