/*
 * Turns the tray settings into the tray icon. Each of the two info choices indexes
 * TrayInfoChoices. TrayInfoText expands a choice's value and unit codes through TrayTip and
 * shortens the result until it fits the icon's width. BuildTrayIconImage hands the two lines to
 * the shared TrayIconImage. The overload that reads settings only takes Info1, Info2 and the two
 * colours from section "TrayIcon" and passes them to the explicit overload.
 */
#include "weather/trayinfo.h"

#include <QFontMetrics>

#include "app/appsettings.h"
#include "weather/trayiconimage.h"
#include "weather/traytip.h"
#include "weather/traytipvalues.h"

namespace {

const QString Section = QStringLiteral("TrayIcon");
// Light grey: the panel is dark on every desktop this runs on.
constexpr Colour DefaultInfoColour = TrayInfoDefaultColour;

// The degree sign in UTF-8, for the table below.
constexpr char DegreeSuffix[] = "\xC2\xB0";

} // namespace

const std::array<TrayInfoChoice, TrayInfoChoiceCount> &TrayInfoChoices()
{
    // Each row holds the menu name, value code, UTF-8 suffix and unit code; a row's position is
    // the number stored in Info1 and Info2, and row 0 has no value code, so it yields no text.
    static const std::array<TrayInfoChoice, TrayInfoChoiceCount> choices{{
        {"None", nullptr, "", nullptr},
        {"Temperature", "%T", DegreeSuffix, "%t"},
        {"Feels Like", "%F", DegreeSuffix, "%t"},
        {"Humidity", "%H", "%", nullptr},
        {"Barometer", "%B", "", nullptr},
        {"Visibility", "%V", "", "%d"},
        {"UV Index", "%U", "uv", nullptr},
        {"Dew Point", "%D", DegreeSuffix, "%t"},
        {"Wind Direction", "%Wd", "", nullptr},
        {"Wind Speed", "%Ws", "", "%s"},
    }};
    return choices;
}

QString TrayInfoText(int choice, bool small, const TrayTipValues &values)
{
    if (choice < 0 || choice >= TrayInfoChoiceCount)
        return {};
    const TrayInfoChoice &c = TrayInfoChoices()[choice];
    if (!c.valueCode)
        return {};
    const QString value = TrayTip::tipText(QString::fromLatin1(c.valueCode), values);
    // Without the value a suffix or unit alone would stand for a reading that is not there.
    if (value.isEmpty())
        return {};
    QString suffix = QString::fromUtf8(c.suffix);
    const QString unit =
        c.unitCode ? TrayTip::tipText(QString::fromLatin1(c.unitCode), values) : QString();
    // On a small, two-line icon a bare degree suffix is dropped to save width; the "%" and "uv"
    // suffixes stay.
    if (small && suffix == QString(QChar(0x00B0)))
        suffix.clear();

    // Widths are measured with fonts made by the same MakeFont that Render uses: Terminal at 7
    // points for two lines, MS Sans Serif at 8 for one.
    const QFontMetrics metrics(small
                                   ? TrayIconImage::MakeFont(QStringLiteral("Terminal"), 70)
                                   : TrayIconImage::MakeFont(QStringLiteral("MS Sans Serif"), 80));
    const auto fits = [&](const QString &text) {
        return metrics.horizontalAdvance(text) <= TrayIconImage::Size;
    };
    // The candidates are value, suffix and unit; then value and suffix; then the value alone,
    // which is returned even when it is wider than 16 pixels.
    if (const QString full = value + suffix + unit; fits(full))
        return full;
    if (const QString withSuffix = value + suffix; fits(withSuffix))
        return withSuffix;
    return value;
}

QIcon BuildTrayIconImage(const TrayTipValues &values)
{
    AppSettings &settings = AppSettings::instance();
    const int info1 = settings.GetInt(Section, QStringLiteral("Info1"), 1);
    const int info2 = settings.GetInt(Section, QStringLiteral("Info2"), 0);
    const Colour colour1 =
        settings.file().GetColour(Section, QStringLiteral("rgbInfo1"), DefaultInfoColour);
    const Colour colour2 =
        settings.file().GetColour(Section, QStringLiteral("rgbInfo2"), DefaultInfoColour);
    return BuildTrayIconImage(values, info1, colour1, info2, colour2);
}

QIcon BuildTrayIconImage(const TrayTipValues &values, int info1, Colour colour1, int info2,
                         Colour colour2)
{
    const QString line2 = TrayInfoText(info2, true, values);
    const QString line1 = TrayInfoText(info1, !line2.isEmpty(), values);
    // With both lines empty the result is a null QIcon and the shared picture is not redrawn.
    if (line1.isEmpty() && line2.isEmpty())
        return {};
    return TrayIconImage::instance().Render(line1, colour1, line2, colour2);
}
